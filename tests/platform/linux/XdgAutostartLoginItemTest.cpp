/*
 * Tests XdgAutostartLoginItem against folders inside a temporary directory: one user autostart
 * folder, a list of system folders and an empty file for the program. The item reads its status
 * from the desktop entry files found there. When enabled or disabled, it writes, hides or removes
 * its entry in the user folder. The tests read those files back with Folders::read and plant
 * entries with Folders::write and AutostartEntry::enabling. Further cases cover an entry that
 * starts another program, a user folder that cannot be created, changes made on disk by others,
 * and the standard folders taken from the environment.
 */
#include "platform/linux/XdgAutostartLoginItem.h"
#include "core/AutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Status = LoginItemPort::Status;

// An XDG_CONFIG_HOME and one system folder in a temporary folder, and a
// program of our own in it.
struct Folders {
    // Declared first, so it exists before the paths below are built from it.
    QTemporaryDir dir;
    QString user = dir.filePath("config/autostart");
    QString system = dir.filePath("xdg/autostart");
    QString program = dir.filePath("bin/vanto");

    Folders()
    {
        QDir().mkpath(dir.filePath("bin"));
        QFile file(program);
        // The program file is created empty, since only its path has to exist. The autostart
        // folders are not created here.
        file.open(QIODevice::WriteOnly);
    }

    QString userEntry() const { return user + "/dev.vanto.Vanto.desktop"; }
    QString systemEntry() const { return system + "/dev.vanto.Vanto.desktop"; }

    static void write(const QString &path, const QByteArray &text)
    {
        // Creates any missing parent folders first, so a path inside a folder that does not exist
        // can still be written.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // A missing or unreadable file reads as empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

}

class XdgAutostartLoginItemTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enablingWritesAnEntryForTheProgramAndDisablingRemovesIt()
    {
        Folders f;
        XdgAutostartLoginItem item(f.user, {f.system}, f.program);
        // Neither folder holds an entry yet.
        QCOMPARE(item.status(), Status::notRegistered);

        QVERIFY(item.setEnabled(true));
        QCOMPARE(item.status(), Status::enabled);
        const QByteArray text = Folders::read(f.userEntry());
        QVERIFY(text.startsWith("[Desktop Entry]\nType=Application\n"));
        // The Exec line carries the program path in double quotes.
        QVERIFY(text.contains("\nExec=\"" + f.program.toUtf8() + "\"\n"));
        QVERIFY(text.contains("\nX-GNOME-Autostart-enabled=true\n"));
        // The user folder holds only this one file, with no hidden files left beside it.
        QCOMPARE(QDir(f.user).entryList(QDir::Files | QDir::Hidden), QStringList {"dev.vanto.Vanto.desktop"});

        QVERIFY(item.setEnabled(false));
        QCOMPARE(item.status(), Status::notRegistered);
        QVERIFY(!QFile::exists(f.userEntry()));
        // Disabling again with no entry left still succeeds.
        QVERIFY(item.setEnabled(false));
    }

    // A package's entry in the system folder is hidden for this user, never removed.
    void disablingHidesASystemEntry()
    {
        Folders f;
        Folders::write(f.systemEntry(), AutostartEntry::enabling(f.program, "Vanto", "dev.vanto.Vanto"));
        // The first system folder does not exist and is passed over; the entry in the second one
        // counts.
        XdgAutostartLoginItem item(f.user, {f.dir.filePath("empty"), f.system}, f.program);
        QCOMPARE(item.status(), Status::enabled);

        QVERIFY(item.setEnabled(false));
        QCOMPARE(item.status(), Status::notRegistered);
        // A user entry of the same name with Hidden=true turns off the system entry for this user
        // only.
        QVERIFY(Folders::read(f.userEntry()).contains("\nHidden=true\n"));
        QVERIFY(QFile::exists(f.systemEntry()));

        QVERIFY(item.setEnabled(true));
        QCOMPARE(item.status(), Status::enabled);
    }

    // An entry left by a copy of the program elsewhere starts that copy, not us.
    void anEntryForAnotherProgramReadsAsOffAndIsReplaced()
    {
        Folders f;
        Folders::write(f.userEntry(), AutostartEntry::enabling("/opt/old/vanto", "Vanto", "dev.vanto.Vanto"));
        XdgAutostartLoginItem item(f.user, {}, f.program);
        // The entry names a different program path, so it does not count as this program's.
        QCOMPARE(item.status(), Status::notRegistered);
        QVERIFY(item.setEnabled(true));
        QCOMPARE(item.status(), Status::enabled);
    }

    // CI runs as root, whom permission bits do not stop: a regular file where
    // the folder should be stops the write instead.
    void aFolderThatCannotBeMadeFailsAndTheStateStaysTrue()
    {
        Folders f;
        // A regular file sits where the user folder should be, so the folder cannot be created.
        Folders::write(f.user, "not a folder");
        XdgAutostartLoginItem item(f.user, {f.system}, f.program);
        QVERIFY(!item.setEnabled(true));
        QCOMPARE(item.status(), Status::notRegistered);
        // With no entry anywhere there is nothing to write, so disabling succeeds and leaves the
        // file untouched.
        QVERIFY(item.setEnabled(false));
        QCOMPARE(Folders::read(f.user), QByteArray("not a folder"));

        Folders::write(f.systemEntry(), AutostartEntry::enabling(f.program, "Vanto", "dev.vanto.Vanto"));
        QCOMPARE(item.status(), Status::enabled);
        // Hiding the system entry needs a file in the user folder, which cannot be written. So
        // disabling fails and the status still reads enabled.
        QVERIFY(!item.setEnabled(false));
        QCOMPARE(item.status(), Status::enabled);
    }

    // Written from outside the app, e.g. by the desktop's own session settings.
    void changesOnDiskAreReported()
    {
        Folders f;
        XdgAutostartLoginItem item(f.user, {f.system}, f.program);
        // The spy is attached before the file is written, so the change noticed on disk is caught.
        QSignalSpy changed(&item, &LoginItemPort::changed);
        Folders::write(f.userEntry(), AutostartEntry::enabling(f.program, "Vanto", "dev.vanto.Vanto"));
        QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 5000);
        QCOMPARE(item.status(), Status::enabled);

        changed.clear();
        QVERIFY(QFile::remove(f.userEntry()));
        QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 5000);
        QCOMPARE(item.status(), Status::notRegistered);
    }

    void standardFoldersFollowTheEnvironment()
    {
        qputenv("XDG_CONFIG_HOME", "/cfg");
        // Empty and relative entries in XDG_CONFIG_DIRS are skipped, so of the four entries only
        // /a and /b remain.
        qputenv("XDG_CONFIG_DIRS", "/a::relative:/b");
        QCOMPARE(XdgAutostartLoginItem::standardUserFolder(), QString("/cfg/autostart"));
        QCOMPARE(
            XdgAutostartLoginItem::standardSystemFolders(), QStringList({"/a/autostart", "/b/autostart"}));
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_CONFIG_DIRS");
        // With both variables unset, the user folder falls back to ~/.config/autostart and the
        // system list to /etc/xdg/autostart.
        QCOMPARE(XdgAutostartLoginItem::standardUserFolder(), QDir::homePath() + "/.config/autostart");
        QCOMPARE(XdgAutostartLoginItem::standardSystemFolders(), QStringList {"/etc/xdg/autostart"});
    }
};

VANTO_TEST_GUILESS_MAIN(XdgAutostartLoginItemTest)
#include "XdgAutostartLoginItemTest.moc"
