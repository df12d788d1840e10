#include "platform/linux/ArtworkLoader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

// Local files and a loopback HTTPS server with a certificate made for this run.
class ArtworkLoaderTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QProcess server;
    QString base;
    std::unique_ptr<ArtworkLoader> loader;

    std::optional<QImage> load(const QUrl &url)
    {
        std::optional<QImage> result;
        loader->load(url, [&](QImage image) { result = image; });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 20000); }();
        return result;
    }

    void writeFile(const QString &name, const QByteArray &data)
    {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QImage cover(2000, 1000, QImage::Format_RGB32);
        cover.fill(Qt::green);
        QVERIFY(cover.save(dir.filePath("cover.png")));
        writeFile("text.png", "not an image");
        writeFile("huge.png", QByteArray(ArtworkLoader::maxBytes + 1, 'x'));
        QProcess openssl;
        openssl.start("openssl",
            {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                dir.filePath("tls.key"), "-out", dir.filePath("tls.crt"), "-days", "2", "-subj",
                "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        QVERIFY(openssl.waitForFinished(30000) && openssl.exitCode() == 0);
        server.start("/usr/bin/python3",
            {qEnvironmentVariable("VANTO_TEST_PEERS") + "/https_fixture.py", dir.path(), dir.filePath("port"),
                dir.filePath("tls.crt"), dir.filePath("tls.key")});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath("port")), 10000);
        QFile port(dir.filePath("port"));
        QVERIFY(port.open(QIODevice::ReadOnly));
        base = "https://127.0.0.1:" + QString::fromUtf8(port.readAll());
    }

    void cleanupTestCase()
    {
        server.kill();
        server.waitForFinished();
    }

    void init()
    {
        loader = std::make_unique<ArtworkLoader>();
        loader->addCaCertificates(QSslCertificate::fromPath(dir.filePath("tls.crt")));
        loader->setTransferTimeout(std::chrono::milliseconds(1500));
    }

    void loadsImagesScaledDown()
    {
        for (const QUrl &url : {QUrl::fromLocalFile(dir.filePath("cover.png")), QUrl(base + "/cover.png")}) {
            const QImage image = *load(url);
            QCOMPARE(image.size(), QSize(ArtworkLoader::maxSide, ArtworkLoader::maxSide / 2));
            QCOMPARE(image.pixelColor(0, 0), QColor(Qt::green));
        }
    }

    void everythingElseGivesNoImage_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("file that is no image") << "file:text.png";
        QTest::newRow("file over the cap") << "file:huge.png";
        QTest::newRow("missing file") << "file:missing.png";
        QTest::newRow("folder") << "file:";
        QTest::newRow("device") << "/dev/zero";
        QTest::newRow("download that is no image") << "https:/text.png";
        QTest::newRow("not found") << "https:/missing.png";
        QTest::newRow("endless download") << "https:/big";
        QTest::newRow("server never answers") << "https:/never";
        QTest::newRow("plain http") << "http://127.0.0.1:9/cover.png";
        QTest::newRow("other scheme") << "data:image/png;base64,AAAA";
    }

    void everythingElseGivesNoImage()
    {
        QFETCH(QString, url);
        QUrl target(url);
        if (url.startsWith("file:"))
            target = QUrl::fromLocalFile(dir.filePath(url.mid(5)));
        else if (url.startsWith("/dev"))
            target = QUrl::fromLocalFile(url);
        else if (url.startsWith("https:/"))
            target = QUrl(base + url.mid(6));
        QVERIFY(load(target)->isNull());
    }

    void untrustedCertificateGivesNoImage()
    {
        loader = std::make_unique<ArtworkLoader>();
        QVERIFY(load(QUrl(base + "/cover.png"))->isNull());
    }
};

QTEST_GUILESS_MAIN(ArtworkLoaderTest)
#include "ArtworkLoaderTest.moc"
