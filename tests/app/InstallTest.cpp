/*
 * Installs the build with cmake into a DESTDIR staging folder and checks what lands there: the
 * program, its modules and helpers side by side, a desktop entry and an icon. It runs the staged
 * program without a display for --help and --version. It then runs it on the test display with a
 * Messages database present, and reads /proc/PID/maps to see that the staged modules are the ones
 * it loads. initTestCase must run first, since every other slot reads the staging folder.
 */
#include "EndToEndScreen.h"
#include "TestDisplay.h"
#include "features/messages/ChatDbFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// Installs the build into a staging folder, as a package would, and runs the
// program from there: it answers --help and --version without a display and
// finds its views and the address-book module where they were installed.
class InstallTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Default member initializers run in declaration order, so m_dir must come before m_stage, and
    // m_stage before the two paths built from it.
    QString m_stage = m_dir.filePath("stage");
    QString m_program = m_stage + qEnvironmentVariable("VANTO_INSTALL_BINDIR") + "/vanto";
    QString m_data = m_stage + qEnvironmentVariable("VANTO_INSTALL_DATADIR");

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Returns the first file of this name anywhere below the stage, or an empty string when none
    // was installed.
    QString installed(const QString &name) const
    {
        QDirIterator found(m_stage, {name}, QDir::Files, QDirIterator::Subdirectories);
        return found.hasNext() ? found.next() : QString();
    }

    // What the installed program prints with `argument`, run without a display.
    QByteArray answer(const QString &argument)
    {
        QProcess vanto;
        auto env = QProcessEnvironment::systemEnvironment();
        // With every display variable removed, the program has no display to fall back on.
        for (const char *name : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"})
            env.remove(name);
        vanto.setProcessEnvironment(env);
        vanto.start(m_program, {argument});
        // QVERIFY and QCOMPARE return from the enclosing function, which must return void, so they
        // run inside lambdas; a failure is recorded and answer still returns the output.
        [&] { QVERIFY(vanto.waitForFinished(60000)); }();
        [&] { QCOMPARE(vanto.exitCode(), 0); }();
        return vanto.readAllStandardOutput();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QProcess install;
        auto env = QProcessEnvironment::systemEnvironment();
        // DESTDIR prefixes every installed path with the stage, while the files' contents keep the
        // real install paths, as the Exec check below relies on.
        env.insert("DESTDIR", m_stage);
        install.setProcessEnvironment(env);
        install.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        install.start(
            qEnvironmentVariable("VANTO_CMAKE"), {"--install", qEnvironmentVariable("VANTO_BUILD_DIR")});
        QVERIFY(install.waitForFinished(120000));
        QCOMPARE(install.exitCode(), 0);
    }

    void installsTheProgramItsHelpersADesktopEntryAndAnIcon()
    {
        QVERIFY(QFileInfo(m_program).isExecutable());
        const QString module = installed("vanto-eds-contacts.so");
        QVERIFY(!module.isEmpty());
        // The modules sit in a folder named vanto, with the helpers beside them.
        QVERIFY(QFileInfo(module).path().endsWith("/vanto"));
        QVERIFY(QFileInfo::exists(QFileInfo(module).path() + "/vanto-libarchive-zip.so"));
        QVERIFY(QFileInfo::exists(QFileInfo(module).path() + "/vanto-canberra-sound.so"));
        QVERIFY(QFileInfo::exists(QFileInfo(module).path() + "/vanto-pulse-audio.so"));
        // The terminal helper sits where the program looks: beside the module.
        QVERIFY(QFileInfo(QFileInfo(module).path() + "/vanto-terminal-exec").isExecutable());
        const QByteArray entry = read(m_data + "/applications/dev.vanto.Vanto.desktop");
        // The Exec line names the install path without the stage, in quotes.
        QVERIFY(entry.contains("\nExec=\"" + qgetenv("VANTO_INSTALL_BINDIR") + "/vanto\"\n"));
        QVERIFY(entry.contains("\nIcon=dev.vanto.Vanto\n"));
        QVERIFY(read(m_data + "/icons/hicolor/scalable/apps/dev.vanto.Vanto.svg").startsWith("<svg"));
    }

    void answersHelpAndVersionWithoutADisplay()
    {
        // The exact line, trailing newline included.
        QCOMPARE(answer("--version"), "Vanto " + qgetenv("VANTO_VERSION") + "\n");
        QVERIFY(answer("--help").contains("--version"));
    }

    // A Messages database makes the program load the address book as it
    // starts; the sound server's client loads once the island is drawn.
    void theInstalledProgramFindsWhatItLoads()
    {
        TestDisplay display;
        if (!display.isValid())
            QSKIP("needs the test display (tests/peers/peers.sh)");
        for (const char *folder : {"config", "runtime", "home/Library/Messages"})
            QVERIFY(QDir(m_dir.path()).mkpath(folder));
        // Owner-only access, as the XDG base directory rules require of XDG_RUNTIME_DIR.
        QFile::setPermissions(
            m_dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ChatDbFixture db(m_dir.filePath("home/Library/Messages/chat.db"));
        // One message from one handle, so the database the program finds at start-up is not empty.
        db.text("hello", db.addHandle("ada@example.org"));

        auto env = EndToEndScreen::withFoldersBelow(m_dir.path());
        env.insert("HOME", m_dir.filePath("home"));
        // Without the build's import path, the program can only find its views where they were
        // installed.
        env.remove("QML_IMPORT_PATH");
        QProcess vanto;
        vanto.setProcessEnvironment(env);
        vanto.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        vanto.start(m_program, {});
        QVERIFY(vanto.waitForStarted());
        // Stops the program on every way out of the slot, including a failing QTRY, which returns
        // early.
        auto stop = qScopeGuard([&vanto] {
            vanto.terminate();
            vanto.waitForFinished();
        });
        QTRY_VERIFY_WITH_TIMEOUT(display.dockWindow() != XCB_NONE
                && display.boundingShape(display.dockWindow()).boundingRect().height() == 24,
            60000);
        const QString maps = QString("/proc/%1/maps").arg(vanto.processId());
        // Compares with the staged paths, so a module loaded from the build folder would not
        // match.
        QTRY_VERIFY_WITH_TIMEOUT(read(maps).contains(installed("vanto-eds-contacts.so").toUtf8()), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(read(maps).contains(installed("vanto-pulse-audio.so").toUtf8()), 30000);
    }
};

VANTO_TEST_GUILESS_MAIN(InstallTest)
#include "InstallTest.moc"
