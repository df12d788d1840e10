#include "EndToEndScreen.h"
#include "TestDisplay.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace EndToEndScreen;

namespace {

// The 1920x1080 test screen: the notch at the top centre, the open island's
// body below it, and beside the notch where the closed island's alert shows.
const QPoint insideOpenIsland {960, 120};
const QPoint whereAlertsShow {850, 12};

}

// The real program on the test display: files dragged from another program
// onto the island land on the shelf and are still there after a restart; a
// screenshot saved into Pictures/Screenshots raises the alert beside the
// notch and lands on the shelf.
class ShelfEndToEndTest : public QObject {
    Q_OBJECT

    TestDisplay m_display;
    QTemporaryDir m_home;
    QProcess m_vanto;
    QProcess m_peer;

    QString defaultsPath() const { return m_home.filePath("config/dev.vanto.Vanto/defaults.json"); }

    bool startVanto()
    {
        auto env = withFoldersBelow(m_home.path());
        env.insert("HOME", m_home.path());
        m_vanto.setProcessEnvironment(env);
        m_vanto.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_vanto.start(qEnvironmentVariable("VANTO_BINARY"), {});
        return m_vanto.waitForStarted()
            && QTest::qWaitFor([this] { return isDark(m_display.pixel(insideNotch)); }, 20000);
    }

    bool quitVanto()
    {
        m_vanto.terminate();
        return m_vanto.waitForFinished(10000) && m_vanto.exitStatus() == QProcess::NormalExit;
    }

    QStringList shelfPaths() const
    {
        QFile file(defaultsPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList paths;
        for (const QJsonValue &path :
            QJsonDocument::fromJson(file.readAll()).object()["shelfFilePaths"].toArray())
            paths << path.toString();
        return paths;
    }

    // Drags the files from the drag-source program onto the notch, waits for
    // the island to open and to take the drag, and drops them on it. Let go
    // before the island answers, the drag would end without a drop.
    bool dropOnIsland(const QStringList &files)
    {
        m_peer.setProcessEnvironment(onTheDisplay());
        m_peer.start(qEnvironmentVariable("VANTO_DRAG_SOURCE"), QStringList {"file"} + files);
        QByteArray output;
        const auto printed
            = [&](const char *text) { return (output += m_peer.readAllStandardOutput()).contains(text); };
        if (!QTest::qWaitFor([&] { return printed("ready"); }, 10000))
            return false;
        if (!isXtestDone({"move", "200", "200", "down", "1", "move-by", "20", "20", "move-by", "20", "20"})
            || !isXtestDone(moveTo(insideNotch)))
            return false;
        const bool opened = QTest::qWaitFor(
            [this] {
                isXtestDone({"move-by", "1", "0"});
                isXtestDone({"move-by", "-1", "0"});
                return isDark(m_display.pixel(insideOpenIsland));
            },
            10000);
        const bool accepted = opened && isXtestDone(moveTo(insideOpenIsland))
            && QTest::qWaitFor(
                [&] {
                    return isXtestDone({"move-by", "1", "1", "move-by", "-1", "-1"}) && printed("accepted");
                },
                20000);
        return accepted && isXtestDone({"up", "1"}) && m_peer.waitForFinished(15000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!m_display.isValid())
            QSKIP("needs the test display (tests/peers/peers.sh)");
        QVERIFY(QDir(m_home.path()).mkpath("config/dev.vanto.Vanto"));
        QVERIFY(QDir(m_home.path()).mkpath("runtime"));
        QVERIFY(QDir(m_home.path()).mkpath("Pictures/Screenshots"));
        QFile::setPermissions(
            m_home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_display.makeWindow({0, 0, 1920, 1080}, backdropColor);
        QVERIFY(isXtestDone(moveTo(awayFromIsland)));
    }

    void cleanup()
    {
        isXtestDone({"up", "1"});
        isXtestDone(moveTo(awayFromIsland));
        m_peer.kill();
        m_peer.waitForFinished();
        m_vanto.terminate();
        m_vanto.waitForFinished();
    }

    void droppedFilesStayOnTheShelfAcrossARestart()
    {
        const QStringList files {m_home.filePath("first file.txt"), m_home.filePath("second.png")};
        for (const QString &path : files) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        QVERIFY(startVanto());

        QVERIFY(dropOnIsland(files));
        QVERIFY(quitVanto());
        QCOMPARE(shelfPaths(), files);

        QVERIFY(QFile::remove(files.first()));
        QVERIFY(startVanto());
        QVERIFY(quitVanto());
        QCOMPARE(shelfPaths(), QStringList {files.last()});
    }

    void newScreenshotRaisesTheAlertAndLandsOnTheShelf()
    {
        QVERIFY(startVanto());
        QVERIFY(!isDark(m_display.pixel(whereAlertsShow)));
        const QString shot = m_home.filePath("Pictures/Screenshots/Screenshot From 2026-12-16 10-11-12.png");

        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        QVERIFY(picture.save(shot));

        QTRY_VERIFY_WITH_TIMEOUT(isDark(m_display.pixel(whereAlertsShow)), 30000);
        QVERIFY(quitVanto());
        QVERIFY(shelfPaths().contains(shot));
    }
};

VANTO_TEST_GUILESS_MAIN(ShelfEndToEndTest)
#include "ShelfEndToEndTest.moc"
