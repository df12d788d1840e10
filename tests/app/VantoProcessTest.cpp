/*
 * Starts the real program as a child process with XDG config and runtime folders inside a
 * temporary directory. The tests check single-instance refusal, clean ends on signals and on a
 * lost display, X11 use whatever platform is requested, and refusal when no X11 display exists.
 * The lock file in the runtime folder serves as the sign that an instance is running, and its
 * absence as the sign that it ended cleanly. Some rows start their own Xvfb server and probe its
 * pixels through a TestDisplay connected to that server. Before each test, init rewrites a
 * hand-written defaults file, which must come back byte for byte after a clean end.
 */
#include "TestDisplay.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// Starts the real program on the test display with its own configuration and
// runtime folders.
class VantoProcessTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    // Written by hand, with a key of another version the app does not know.
    const QByteArray m_defaults = "{\"theme\": \"ocean\",  \"keepsClipboardHistory\": false,\n"
                                  "\t\"shelfFilePaths\": [ ], \"fromAnotherVersion\": 12345678901234567890}";

    QString defaultsPath() const { return m_home.filePath("config/dev.vanto.Vanto/defaults.json"); }
    // Its existence is what the tests wait on as the sign that the instance is up.
    QString lockPath() const { return m_home.filePath("runtime/dev.vanto.Vanto.lock"); }

    // No display leaves DISPLAY unset; `session` sets variables, or removes the empty ones.
    void start(QProcess &process, const QString &display = qEnvironmentVariable("DISPLAY"),
        const QMap<QString, QString> &session = {{"QT_QPA_PLATFORM", "xcb"}})
    {
        // Starts from the test's own environment, then overrides only DISPLAY, the two XDG folders
        // and the session entries.
        auto env = QProcessEnvironment::systemEnvironment();
        if (display.isEmpty())
            env.remove("DISPLAY");
        else
            env.insert("DISPLAY", display);
        env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", m_home.filePath("runtime"));
        env.remove("XCTestConfigurationFilePath");
        // With the default session map, the platform is forced to xcb. For example,
        // {"WAYLAND_DISPLAY", ""} removes any WAYLAND_DISPLAY inherited from the test's
        // environment.
        for (auto [name, value] : session.asKeyValueRange()) {
            if (value.isEmpty())
                env.remove(name);
            else
                env.insert(name, value);
        }
        process.setProcessEnvironment(env);
        process.start(qEnvironmentVariable("VANTO_BINARY"), {});
        QVERIFY(process.waitForStarted());
    }

    // An X server of this test's own with a white root window; returns its display name.
    static QString startDisplay(QProcess &server)
    {
        // -displayfd 1 makes Xvfb print its display number on stdout once it accepts connections;
        // -wr gives a white root. The 1280-wide screen puts its top centre at x 640.
        server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-wr"});
        if (!server.waitForStarted())
            return {};
        while (!server.canReadLine()) {
            // Each wait may take up to two minutes. A timeout, or a server that fails to start,
            // yields an empty name.
            if (!server.waitForReadyRead(120000))
                return {};
        }
        // Turns the printed number into a display name, for example "99\n" into ":99".
        return ':' + QString::fromLatin1(server.readLine().trimmed());
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs the test display (tests/peers/peers.sh)");
        QVERIFY(QDir(m_home.path()).mkpath("config/dev.vanto.Vanto"));
        QVERIFY(QDir(m_home.path()).mkpath("runtime"));
        QFile::setPermissions(
            m_home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Runs before every test and every data row, so each one starts from the same hand-written
    // file.
    void init()
    {
        QFile file(defaultsPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(m_defaults);
    }

    void secondInstanceExitsAndSignalEndsTheFirstCleanly_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void secondInstanceExitsAndSignalEndsTheFirstCleanly()
    {
        QFETCH(int, signalNumber);
        QProcess first;
        start(first);
        // The first instance counts as up only once its lock file exists.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lockPath()), 120000);

        QProcess second;
        start(second);
        // The second instance must give up by itself with exit code 0 and an "already running"
        // message, leaving the first one still running.
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(second.readAllStandardError().contains("already running"));
        QCOMPARE(first.state(), QProcess::Running);

        ::kill(first.processId(), signalNumber);
        // Each of SIGTERM, SIGINT and SIGHUP must lead to a normal exit with code 0 and remove the
        // lock file.
        QVERIFY(first.waitForFinished(20000));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
        QVERIFY(!QFile::exists(lockPath()));
        QFile file(defaultsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Nothing changed: the settings file is as the user wrote it.
        QCOMPARE(file.readAll(), m_defaults);
    }

    // The app's display is an X server of this test's own, ended under it once
    // the app runs: a display lost while starting up ends it Qt's own way.
    void displayGoingAwayEndsTheAppThroughItsQuitSequence_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("server killed") << SIGKILL;
        QTest::newRow("server terminated") << SIGTERM;
    }

    void displayGoingAwayEndsTheAppThroughItsQuitSequence()
    {
        QFETCH(int, signalNumber);
        QProcess server;
        const QString display = startDisplay(server);
        TestDisplay probe(display.toLatin1().constData());
        QVERIFY(probe.isValid());
        // A white root means the dark pixel waited for below can only come from the program
        // drawing at the top centre.
        probe.setRootColor(qRgb(255, 255, 255));
        QProcess vanto;
        start(vanto, display);
        QTRY_VERIFY_WITH_TIMEOUT(qGray(probe.pixel(QPoint(640, 4))) < 40, 120000);

        ::kill(server.processId(), signalNumber);
        QVERIFY(server.waitForFinished(20000));
        // The program must end by itself once its server is gone, without the text "X11 connection
        // broke" on stderr and with exit code 0.
        QVERIFY(vanto.waitForFinished(20000));
        const QByteArray errors = vanto.readAllStandardError();
        QVERIFY2(!errors.contains("X11 connection broke"), errors.constData());
        QCOMPARE(vanto.exitStatus(), QProcess::NormalExit);
        QCOMPARE(vanto.exitCode(), 0);
        QVERIFY(!QFile::exists(lockPath()));
    }

    // Another platform asked for, or the session's own: the island still
    // shows on the X display, through XWayland in a Wayland session.
    void runsOnTheX11DisplayWhateverPlatformIsAsked_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("sessionType");
        QTest::newRow("offscreen") << "offscreen"
                                   << "x11";
        QTest::newRow("Wayland session with XWayland") << ""
                                                       << "wayland";
        QTest::newRow("wayland asked for") << "wayland"
                                           << "wayland";
    }

    void runsOnTheX11DisplayWhateverPlatformIsAsked()
    {
        QFETCH(QString, platform);
        QFETCH(QString, sessionType);
        QProcess server;
        const QString display = startDisplay(server);
        QProcess vanto;
        // An empty platform removes QT_QPA_PLATFORM. WAYLAND_DISPLAY is set only in the Wayland
        // rows and removed in the others.
        start(vanto, display,
            {{"QT_QPA_PLATFORM", platform}, {"XDG_SESSION_TYPE", sessionType},
                {"WAYLAND_DISPLAY", sessionType == "wayland" ? "wayland-vanto-test" : ""}});
        // Vanto is the server's only client until it runs: a server that loses
        // its last client resets and refuses connections for a moment.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lockPath()) || vanto.state() != QProcess::Running, 120000);
        TestDisplay probe(display.toLatin1().constData());
        QVERIFY(probe.isValid());
        // No root colour is set here; the check relies on Xvfb's white root from -wr.
        QTRY_VERIFY_WITH_TIMEOUT(qGray(probe.pixel(QPoint(640, 4))) < 40, 120000);

        ::kill(vanto.processId(), SIGTERM);
        QVERIFY(vanto.waitForFinished(20000));
        QCOMPARE(vanto.exitStatus(), QProcess::NormalExit);
        QCOMPARE(vanto.exitCode(), 0);
        // The server is ended only after the program has quit normally, so losing the display
        // plays no part in this row.
        server.terminate();
        QVERIFY(server.waitForFinished(20000));
    }

    void refusesWithAMessageWithoutAnX11Display_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("message");
        QTest::newRow("offscreen, no display") << ""
                                               << "offscreen"
                                               << ""
                                               << "Vanto needs an X11 display, and DISPLAY is not set.";
        QTest::newRow("Wayland session without XWayland")
            << ""
            << "wayland"
            << "wayland-vanto-test"
            << "Vanto needs an X11 display: this Wayland session has none";
        // ":65000" is a display number expected to have no server behind it.
        QTest::newRow("display that does not answer")
            << ":65000"
            << ""
            << ""
            << "Vanto needs an X11 display, and the display \":65000\" does not answer.";
    }

    void refusesWithAMessageWithoutAnX11Display()
    {
        QFETCH(QString, display);
        QFETCH(QString, platform);
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, message);
        QProcess vanto;
        // An empty display removes DISPLAY. An empty platform or Wayland name removes that
        // variable, so the program sees only what the row gives it.
        start(vanto, display, {{"QT_QPA_PLATFORM", platform}, {"WAYLAND_DISPLAY", waylandDisplay}});

        QVERIFY(vanto.waitForFinished(60000));
        const QString errors = QString::fromLocal8Bit(vanto.readAllStandardError());
        // The message only has to open stderr; the Wayland row's text stops early, so anything
        // after it also matches.
        QVERIFY2(errors.startsWith(message), qPrintable(errors));
        QCOMPARE(vanto.exitStatus(), QProcess::NormalExit);
        // Refusal means exit code 1 and no lock file left behind.
        QCOMPARE(vanto.exitCode(), 1);
        QVERIFY(!QFile::exists(lockPath()));
    }
};

VANTO_TEST_GUILESS_MAIN(VantoProcessTest)
#include "VantoProcessTest.moc"
