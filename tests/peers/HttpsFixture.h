#pragma once

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>

// The loopback HTTPS server of https_fixture.py, under a certificate made for
// this run, serving the files of a temporary folder (see the script for its
// special paths). Needs VANTO_TEST_PEERS.
class HttpsFixture {
public:
    ~HttpsFixture()
    {
        m_server.kill();
        m_server.waitForFinished();
    }

    // Call with QVERIFY.
    bool start()
    {
        QProcess openssl;
        openssl.start("openssl",
            {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                m_keys.filePath("tls.key"), "-out", m_keys.filePath("tls.crt"), "-days", "2", "-subj",
                "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            return false;
        m_server.start("/usr/bin/python3",
            {qEnvironmentVariable("VANTO_TEST_PEERS") + "/https_fixture.py", m_root.path(),
                m_keys.filePath("port"), m_keys.filePath("tls.crt"), m_keys.filePath("tls.key")});
        if (!QTest::qWaitFor([this] { return QFile::exists(m_keys.filePath("port")); }, 10000))
            return false;
        QFile port(m_keys.filePath("port"));
        if (!port.open(QIODevice::ReadOnly))
            return false;
        m_base = "https://127.0.0.1:" + QString::fromUtf8(port.readAll());
        return true;
    }

    QString base() const { return m_base; }
    // A file the server serves.
    QString filePath(const QString &name) const { return m_root.filePath(name); }
    QString certificatePath() const { return m_keys.filePath("tls.crt"); }
    QList<QSslCertificate> certificate() const
    {
        return QSslCertificate::fromPath(m_keys.filePath("tls.crt"));
    }

    // How often the server has printed `line` so far.
    int served(const QString &line)
    {
        m_output += QString::fromUtf8(m_server.readAllStandardOutput());
        return m_output.split('\n').count(line);
    }

private:
    QTemporaryDir m_root;
    QTemporaryDir m_keys;
    QProcess m_server;
    QString m_output;
    QString m_base;
};
