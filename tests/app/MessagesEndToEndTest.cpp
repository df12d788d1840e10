/*
 * Runs the real program in a temporary home that holds a Messages chat.db, then writes a new
 * incoming row while it runs. The test checks three things in order: the island first settles at
 * its closed height, then holds its open height, then closes again with no pointer input. An older
 * row is already present before start-up, so only the later row can be what opens the island.
 */
#include "EndToEndScreen.h"
#include "TestDisplay.h"
#include "features/messages/ChatDbFixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The real program in a fresh home holding a Messages database: an incoming
// row added while it runs opens the island (154 high where it was 24), which
// closes again on its own when the pointer never came.
class MessagesEndToEndTest : public QObject {
    Q_OBJECT

    TestDisplay m_display;
    QTemporaryDir m_home;
    QProcess m_vanto;

private Q_SLOTS:
    void initTestCase()
    {
        if (!m_display.isValid())
            QSKIP("needs the test display (tests/peers/peers.sh)");
        // The runtime folder is limited to its owner (mode 0700), the access mode the XDG base
        // directory spec requires of a runtime directory.
        for (const char *folder : {"config/dev.vanto.Vanto", "runtime", "home/Library/Messages"})
            QVERIFY(QDir(m_home.path()).mkpath(folder));
        QFile::setPermissions(
            m_home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Places the pointer at (960, 700) through the xtest helper before the program starts; the
        // suite stops here if the helper exits non-zero.
        QVERIFY(QProcess::execute(qEnvironmentVariable("VANTO_XTEST_INPUT"), {"move", "960", "700"}) == 0);
    }

    void cleanupTestCase()
    {
        m_vanto.terminate();
        m_vanto.waitForFinished();
    }

    void anIncomingMessageOpensTheIsland()
    {
        // The database sits under home/Library/Messages because HOME is set to the home subfolder
        // below.
        ChatDbFixture db(m_home.filePath("home/Library/Messages/chat.db"));
        const qint64 ada = db.addHandle("ada@example.org");
        db.text("from before the start", ada);

        auto env = EndToEndScreen::withFoldersBelow(m_home.path());
        env.insert("HOME", m_home.filePath("home"));
        m_vanto.setProcessEnvironment(env);
        m_vanto.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_vanto.start(qEnvironmentVariable("VANTO_BINARY"), {});
        QVERIFY(m_vanto.waitForStarted());
        // The closed height of 24 must be reached first; otherwise the open reading below could
        // come from start-up rather than from the new row.
        QTRY_COMPARE_WITH_TIMEOUT(m_display.islandHeight(), 24, 20000);

        db.text("hello there", ada);
        // A single reading could catch the spring overshoot, so the height must hold at 154.
        QCOMPARE(m_display.settledIslandBounds(154, 30000).height(), 154);
        QTRY_COMPARE_WITH_TIMEOUT(m_display.islandHeight(), 24, 30000);
    }
};

VANTO_TEST_GUILESS_MAIN(MessagesEndToEndTest)
#include "MessagesEndToEndTest.moc"
