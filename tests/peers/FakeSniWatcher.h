#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QTest>

// fake_sni_watcher.py on the session bus: a panel's tray that the test starts,
// gives a host and stops. Needs VANTO_TEST_PEERS.
class FakeSniWatcher {
public:
    ~FakeSniWatcher() { stop(); }

    // Call with QVERIFY.
    bool start(bool withHost = true)
    {
        m_output.clear();
        m_process.start("/usr/bin/python3",
            QStringList {qEnvironmentVariable("VANTO_TEST_PEERS") + "/fake_sni_watcher.py"}
                << (withHost ? QStringList {} : QStringList {"--no-host"}));
        return QTest::qWaitFor([this] { return lines().contains("ready"); }, 20000);
    }
    void registerHost() { m_process.write("host\n"); }
    void stop()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }

    QStringList lines()
    {
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_output.split('\n', Qt::SkipEmptyParts);
    }
    // The services that this process registered as items, in order; other
    // programs on the bus may register theirs too.
    QStringList ownItems()
    {
        QStringList found;
        const QString pid = QString::number(QCoreApplication::applicationPid());
        for (const QString &line : lines()) {
            const QStringList words = line.split(' ');
            if (words.size() == 3 && words[0] == "item" && words[2] == pid)
                found << words[1];
        }
        return found;
    }

private:
    QProcess m_process;
    QString m_output;
};
