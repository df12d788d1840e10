/*
 * Tests JsonDefaultsStore on real files, with a FakeClock that drives its delayed saves. The tests
 * cover values that keep their JSON kinds across a reopen, owner-only modes, rewrites that keep
 * unchanged text byte for byte, how writes are coalesced, files that cannot be used, a full disk,
 * and hand edits merged into the next save. Helpers read raw bytes and modes, and describe renders
 * a whole folder as sorted lines so that a result is compared in one go. FullDisk makes writes
 * fail either with a small tmpfs or with a file size limit, and AsUser changes the effective uid
 * so that a file with no permissions stays unreadable even when the tests run as root.
 */
#include "platform/linux/JsonDefaultsStore.h"

#include "fakes/FakeClock.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Not compact JSON, but describe prints objects in compact form, so this appears as
// {"theme":"ocean"} in the expected folder listings.
const QByteArray storedTheme = "{\"theme\": \"ocean\"}";

// The size check fails the test on a short write; QVERIFY and QCOMPARE in a void helper return
// only from the helper.
void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Gives an empty array when the file cannot be opened, so a comparison fails rather than the
// helper stopping the test.
QByteArray readRaw(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// lstat reads a link's own mode, not its target's; the mask keeps the permission, setuid, setgid
// and sticky bits, and a missing path gives 0.
mode_t modeOf(const QString &path)
{
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

QJsonObject readJson(const QString &path)
{
    return QJsonDocument::fromJson(readRaw(path)).object();
}

QString contents(const QString &path)
{
    const QByteArray bytes = readRaw(path);
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    // Objects are written again in compact form so that whitespace does not matter; anything else
    // keeps its raw bytes, e.g. the valid but non-object "[1, 2]" stays "[1, 2]".
    return document.isObject() ? document.toJson(QJsonDocument::Compact) : bytes;
}

// What a folder holds, one line per entry: "name: contents" (a JSON object in
// its compact form, anything else as it is), "name/" or "name -> target"; the
// date in a set-aside name reads as "*".
QStringList describe(const QString &folder)
{
    QStringList entries;
    const QDir dir(folder);
    // QDir::System is needed for a symlink to nothing to be listed at all.
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        QString name = entry.fileName();
        // The changing suffix of a set-aside file becomes "*", so the expected lines can be fixed
        // strings.
        name.replace(QRegularExpression("damaged-[0-9-]+$"), "damaged-*");
        // Links are checked first because isDir follows a link; only the target's file name is
        // shown because the temporary path changes from run to run.
        if (entry.isSymLink())
            entries << name + " -> " + QFileInfo(entry.symLinkTarget()).fileName();
        else if (entry.isDir())
            entries << name + "/";
        else
            entries << name + ": " + contents(entry.filePath());
    }
    // Sorting makes the result independent of the order the folder is listed in.
    entries.sort();
    return entries;
}

// A disk with no room left: a 64 KiB tmpfs filled to the brim where the test
// may mount one (it runs as root), else a file size limit that no write can pass.
class FullDisk {
public:
    // The mount succeeds only with privilege, and when it fails fill falls back to a size limit. A
    // mount covers what the folder held, so a FullDisk must be made before anything is written
    // there.
    explicit FullDisk(QString folder) : m_folder(std::move(folder))
    {
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    // The limit is restored and the filler removed first; a detached unmount does not wait for
    // files still open on the tmpfs.
    ~FullDisk()
    {
        makeRoom();
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }

    bool isTmpfs() const { return m_mounted; }

    void fill()
    {
        if (!m_mounted) {
            // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending
            // the process; the old limit is saved and only the soft limit drops to 8 bytes, so it
            // can be raised again.
            std::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &m_limit);
            const rlimit tiny {8, m_limit.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &tiny);
            m_limited = true;
            return;
        }
        QFile filler(m_folder + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        // Unbuffered 512-byte blocks are written until one comes up short, and then a single byte
        // must also fail, which proves the tmpfs is full.
        while (filler.write(block) == block.size()) { }
        QVERIFY(filler.write("x", 1) != 1);
    }

    // Safe to call twice, so the destructor may run it again after the test already has.
    void makeRoom()
    {
        if (m_limited)
            ::setrlimit(RLIMIT_FSIZE, &m_limit);
        m_limited = false;
        QFile::remove(m_folder + "/filler");
    }

private:
    QString m_folder;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_limit {};
};

enum class Fixture { DamagedJson, NotAnObject, Unreadable, DanglingLink, Folder, LinkToAFile };

}

// Lets Fixture be used as a QTest data column and read with QFETCH.
Q_DECLARE_METATYPE(Fixture)

class JsonDefaultsStoreTest : public QObject {
    Q_OBJECT

    FakeClock m_clock;

private Q_SLOTS:
    // flush is never called, so the first store must save its changes when it is destroyed at the
    // end of the inner scope for reread to see them; a key that was never set gives an empty
    // value.
    void valuesKeepTheirKindsAcrossARestart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("config/defaults.json");
        {
            JsonDefaultsStore store(path, m_clock);
            store.set("playsHaptics", false);
            store.set("islandWidth", 700.5);
            store.set("theme", "ocean");
            store.set("appShortcutPaths", QJsonArray {"/a.desktop"});
        }
        JsonDefaultsStore reread(path, m_clock);
        QCOMPARE(reread.value("playsHaptics"), QJsonValue(false));
        QCOMPARE(reread.value("islandWidth"), QJsonValue(700.5));
        QCOMPARE(reread.value("theme"), QJsonValue("ocean"));
        QCOMPARE(reread.value("appShortcutPaths"), QJsonValue(QJsonArray {"/a.desktop"}));
        QVERIFY(!reread.value("missing"));
    }

    // The settings are the user's alone whatever the umask: the folders made
    // for them and the file, also when an older file was readable by others.
    void theFileIsReadableOnlyByTheUser()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("config/app/defaults.json");
        // Under umask 022 new folders would be 0755 and files 0644, so 0700 and 0600 show that the
        // store sets the modes itself; the old umask is restored afterwards.
        const mode_t umask = ::umask(022);
        JsonDefaultsStore store(path, m_clock);
        store.set("theme", "ocean");
        store.flush();
        QCOMPARE(modeOf(dir.filePath("config")), mode_t(0700));
        QCOMPARE(modeOf(dir.filePath("config/app")), mode_t(0700));
        QCOMPARE(modeOf(path), mode_t(0600));

        // The file is made readable by others between two saves, and the next save returns it to
        // 0600.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        store.set("theme", "lime");
        store.flush();
        ::umask(umask);
        QCOMPARE(readJson(path), QJsonObject({{"theme", "lime"}}));
        QCOMPARE(modeOf(path), mode_t(0600));
    }

    // The file is rewritten only for a change, and a rewrite keeps every
    // value it does not change as written: numbers beyond a double, their
    // spelling, the layout of lists, keys the app does not know.
    void whatIsNotChangedStaysToTheByte_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QByteArray>("after");

        // Odd spacing, an integer too big for a double, 700.0 written with a decimal point and a
        // list with a space inside it; the first four rows expect these bytes to be left
        // untouched.
        const QByteArray handWritten = "{\"theme\":\"ocean\",  \"big\": 12345678901234567890,\n"
                                       "\t\"islandWidth\": 700.0, \"shelfFilePaths\": [ ]}";
        QTest::newRow("a value it already has")
            << handWritten << "theme" << QJsonValue("ocean") << handWritten;
        // 700 equals 700.0, so nothing changes and nothing is written.
        QTest::newRow("a number it already has, written otherwise")
            << handWritten << "islandWidth" << QJsonValue(700) << handWritten;
        QTest::newRow("a list it already has")
            << handWritten << "shelfFilePaths" << QJsonValue(QJsonArray()) << handWritten;
        // A null value makes the test function call remove instead of set.
        QTest::newRow("removing what is not there")
            << handWritten << "weatherCityName" << QJsonValue() << handWritten;
        // A change re-indents the file with four spaces and a final newline, but every other value
        // keeps its text, including the big number, 1.50, the spacing of the list around the
        // string "x,]" and the nested 1e2.
        QTest::newRow("a change beside others")
            << QByteArray("{\n  \"big\": 12345678901234567890,\n  \"theme\": \"ocean\",\n  \"ratio\": 1.50,\n"
                          "  \"list\": [1,2 , \"x,]\"],\n  \"nested\": {\"a\": {\"b\": 1e2}}\n}")
            << "theme" << QJsonValue("lime")
            << QByteArray(
                   "{\n    \"big\": 12345678901234567890,\n    \"theme\": \"lime\",\n    \"ratio\": 1.50,\n"
                   "    \"list\": [1,2 , \"x,]\"],\n    \"nested\": {\"a\": {\"b\": 1e2}}\n}\n");
        // The new key is added after the existing ones, and its list is laid out by the
        // serialiser.
        QTest::newRow("a new key goes last")
            << QByteArray("{\"z\": 1e2}") << "appShortcutPaths" << QJsonValue(QJsonArray {"/a.desktop"})
            << QByteArray(
                   "{\n    \"z\": 1e2,\n    \"appShortcutPaths\": [\n        \"/a.desktop\"\n    ]\n}\n");
        QTest::newRow("a key removed") << QByteArray("{\"a\": 1, \"b\": 2.0}") << "a" << QJsonValue()
                                       << QByteArray("{\n    \"b\": 2.0\n}\n");
        QTest::newRow("a key written with escapes")
            << QByteArray(R"({"\u0074heme": "ocean", "n": 10.0})") << "theme" << QJsonValue("lime")
            << QByteArray("{\n    \"\\u0074heme\": \"lime\",\n    \"n\": 10.0\n}\n");
        // With a duplicate key the whole file is written anew: the later "a" (2.0) is kept and
        // written as 2, and "n" comes first.
        QTest::newRow("a key written twice is written anew")
            << QByteArray(R"({"a": 1, "a": 2.0, "n": 10.0})") << "n" << QJsonValue(11)
            << QByteArray("{\n    \"n\": 11,\n    \"a\": 2\n}\n");
    }

    void whatIsNotChangedStaysToTheByte()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath("defaults.json");
        writeRaw(path, before);
        {
            // The store leaves scope before the file is read, so nothing it does at destruction
            // can be missed.
            JsonDefaultsStore store(path, m_clock);
            if (value.isNull())
                store.remove(key);
            else
                store.set(key, value);
            store.flush();
        }
        QCOMPARE(readRaw(path), after);
    }

    // Each set and remove emits changed at once, making three signals, but nothing reaches the
    // disk until flush or until the delay after the last change runs out.
    void writesAreCoalescedAndFlushedOnDemand()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("defaults.json");
        JsonDefaultsStore store(path, m_clock);
        QSignalSpy changed(&store, &DefaultsStorePort::changed);
        store.set("a", 1);
        m_clock.advance(0.2);
        store.set("b", 2);
        store.remove("a");
        QCOMPARE(changed.count(), 3);
        QVERIFY(!QFile::exists(path));
        store.flush();
        QCOMPARE(readJson(path), QJsonObject({{"b", 2}}));
        store.set("c", 3);
        m_clock.advance(0.2);
        QCOMPARE(readJson(path), QJsonObject({{"b", 2}}));
        // 0.2 s after the change nothing is saved, and by 0.25 s it is, so the save delay falls
        // between those two times.
        m_clock.advance(0.05);
        QCOMPARE(readJson(path), QJsonObject({{"b", 2}, {"c", 3}}));
    }

    // Only a file that was read and did not parse is set aside; what cannot be
    // read at all is left exactly as it is, and the app runs on defaults.
    void whatCannotBeUsedIsKeptAsItWas_data()
    {
        // fixture is what stands at the path, log is the warning expected as a regular expression
        // (empty when none is expected), readsTheme says whether the old theme is read, and
        // afterAChange is the folder listing after one change.
        QTest::addColumn<Fixture>("fixture");
        QTest::addColumn<QString>("log");
        QTest::addColumn<bool>("readsTheme");
        QTest::addColumn<QStringList>("afterAChange");
        // The damaged bytes are kept under a damaged-* name, and a new file holds only the change.
        QTest::newRow("damaged JSON")
            << Fixture::DamagedJson << "is damaged .*: kept as .*defaults.json.damaged-" << false
            << QStringList {"defaults.json.damaged-*: {\"theme\": \"ocean\", broken",
                   "defaults.json: {\"islandWidth\":600}"};
        QTest::newRow("not an object")
            << Fixture::NotAnObject << "is damaged \\(not a JSON object\\): kept as" << false
            << QStringList {"defaults.json.damaged-*: [1, 2]", "defaults.json: {\"islandWidth\":600}"};
        // The unreadable file keeps its old contents, and the change is not written anywhere.
        QTest::newRow("unreadable file") << Fixture::Unreadable << "cannot be read \\(Permission denied\\)"
                                         << false << QStringList {"defaults.json: {\"theme\":\"ocean\"}"};
        // The link to nothing is left in place, and no target file is created through it.
        QTest::newRow("link to nothing") << Fixture::DanglingLink << "cannot be read \\(a link to nothing\\)"
                                         << false << QStringList {"defaults.json -> dotfiles.json"};
        QTest::newRow("folder in its place") << Fixture::Folder << "cannot be read \\(not a regular file\\)"
                                             << false << QStringList {"defaults.json/"};
        // A link to a real file is read and written through; the link stays and the target gets
        // the change.
        QTest::newRow("link to a file") << Fixture::LinkToAFile << QString() << true
                                        << QStringList {"defaults.json -> dotfiles.json",
                                               "dotfiles.json: {\"islandWidth\":600,\"theme\":\"ocean\"}"};
    }

    void whatCannotBeUsedIsKeptAsItWas()
    {
        QFETCH(Fixture, fixture);
        QFETCH(QString, log);
        QFETCH(bool, readsTheme);
        QFETCH(QStringList, afterAChange);
        QTemporaryDir dir;
        const QString path = dir.filePath("defaults.json");
        make(fixture, dir);
        // Once a message is set as expected, the test fails if the store never logs it.
        if (!log.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(log));
        {
            // Only the Unreadable fixture switches user; otherUser gives the current uid when not
            // root, and a file with no permissions is already unreadable to its owner.
            const AsUser asUser(fixture == Fixture::Unreadable ? otherUser() : ::geteuid());
            JsonDefaultsStore store(path, m_clock);
            QCOMPARE(store.value("theme").has_value(), readsTheme);
            store.set("islandWidth", 600);
            store.flush();
            // The value is kept in memory even when the file on disk cannot be used.
            QCOMPARE(store.value("islandWidth"), QJsonValue(600));
        }
        // Read permission comes back after AsUser ends so that describe can show the file's
        // contents.
        if (fixture == Fixture::Unreadable)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(describe(dir.path()), afterAChange);
    }

    // The old file survives byte for byte while the disk is full; the change
    // is kept in memory and saved once there is room again.
    void aFullDiskKeepsTheOldFileAndSavesLater()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("defaults.json");
        // Made before the old file is written so that, when mounted, the file lies on the tmpfs.
        FullDisk disk(dir.path());
        qInfo("full disk: %s", disk.isTmpfs() ? "a 64 KiB tmpfs" : "a file size limit (no mount here)");
        const QByteArray old
            = QJsonDocument(QJsonObject {{"theme", "ocean"}, {"showsWeather", false}}).toJson();
        writeRaw(path, old);
        JsonDefaultsStore store(path, m_clock);
        // The store has already read the file, so only its saves meet the full disk.
        disk.fill();

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Settings cannot be saved to .*defaults.json"));
        store.set("islandWidth", 700);
        m_clock.advance(0.25);
        store.flush();
        // Well past the save delay the old bytes are still whole, and no other file beginning with
        // "defaults" is left beside them.
        m_clock.advance(30);
        QCOMPARE(readRaw(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).filter("defaults"), QStringList {"defaults.json"});
        QCOMPARE(store.value("islandWidth"), QJsonValue(700));

        disk.makeRoom();
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("saved to .* after an earlier failure"));
        // Once there is room, a retry within the next 60 s saves the change together with the old
        // keys and logs at info level.
        m_clock.advance(60);
        QCOMPARE(
            readJson(path), QJsonObject({{"theme", "ocean"}, {"showsWeather", false}, {"islandWidth", 700}}));
    }

    // A key edited by hand while the app runs survives the next change made in
    // the app; a key changed in both places takes the app's value.
    void handEditsAreMergedIntoTheNextSave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("defaults.json");
        writeRaw(path, storedTheme);
        JsonDefaultsStore store(path, m_clock);
        // The file is edited on disk after the store has read it, and before any change is made in
        // the app.
        writeRaw(path, R"({"theme": "candy", "showsWeather": false, "islandWidth": 800})");

        // The save merges the edit: showsWeather comes from the file, while theme and islandWidth,
        // changed in both places, take the app's values.
        store.set("islandWidth", 700);
        store.set("theme", "lime");
        store.flush();

        const QJsonObject merged {{"theme", "lime"}, {"showsWeather", false}, {"islandWidth", 700}};
        QCOMPARE(readJson(path), merged);
        QCOMPARE(store.value("showsWeather"), QJsonValue(false));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is damaged .*: kept as"));
        // Damage written by hand is set aside once, and the new file is the merged state plus
        // cornerRadius.
        writeRaw(path, R"({"theme": "candy",)");
        store.set("cornerRadius", 20);
        store.flush();
        QJsonObject afterDamage = merged;
        afterDamage.insert("cornerRadius", 20);
        QCOMPARE(readJson(path), afterDamage);
        QCOMPARE(QDir(dir.path()).entryList({"defaults.json.damaged-*"}).size(), 1);
    }

private:
    // Runs as another user for its lifetime, so a file only its owner may read
    // is unreadable even to a test run as root.
    class AsUser {
    public:
        // The uid is changed only when it differs from the current one, and the destructor always
        // sets back the uid that was in effect at construction.
        explicit AsUser(uid_t user) : m_root(::geteuid())
        {
            if (user != m_root)
                QVERIFY(::seteuid(user) == 0);
        }
        ~AsUser() { ::seteuid(m_root); }

    private:
        uid_t m_root;
    };

    // When running as root, a fixed different uid; otherwise the current uid.
    static uid_t otherUser() { return ::geteuid() == 0 ? 65534 : ::geteuid(); }

    static QByteArray damagedBytes(Fixture fixture)
    {
        // Text that does not parse, or valid JSON that is not an object.
        return fixture == Fixture::DamagedJson ? QByteArray("{\"theme\": \"ocean\", broken")
                                               : QByteArray("[1, 2]");
    }

    static void make(Fixture fixture, const QTemporaryDir &dir)
    {
        const QString path = dir.filePath("defaults.json");
        switch (fixture) {
        case Fixture::DamagedJson:
        case Fixture::NotAnObject:
            writeRaw(path, damagedBytes(fixture));
            break;
        case Fixture::Unreadable:
            writeRaw(path, storedTheme);
            // No permissions at all, so the file cannot be opened for reading.
            QFile::setPermissions(path, {});
            // Writable to the user the store runs as, so a write would show.
            QFile::setPermissions(dir.path(),
                QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::WriteOther
                    | QFile::ExeOther);
            break;
        case Fixture::DanglingLink:
            // The link points at dotfiles.json, which is never made.
            QVERIFY(QFile::link(dir.filePath("dotfiles.json"), path));
            break;
        case Fixture::Folder:
            QVERIFY(QDir(dir.path()).mkdir("defaults.json"));
            break;
        case Fixture::LinkToAFile:
            writeRaw(dir.filePath("dotfiles.json"), storedTheme);
            // dotfiles.json holds storedTheme, and defaults.json is only a link to it.
            QVERIFY(QFile::link(dir.filePath("dotfiles.json"), path));
            break;
        }
    }
};

VANTO_TEST_GUILESS_MAIN(JsonDefaultsStoreTest)
#include "JsonDefaultsStoreTest.moc"
