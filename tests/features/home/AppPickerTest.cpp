/*
 * Checks the application catalog and the picker view model against GIO's reading of desktop
 * entries written into temporary data folders. AppCatalog::installed takes the data folders in
 * priority order, plus a locale, and returns by name the entries that can be started.
 * AppPickerViewModel loads the same list without blocking and keeps the chosen paths in list
 * order. Locale and desktop variables are set around reads, and GioDesktopApplications is shown to
 * skip pipes and oversized entries.
 */
#include "features/home/AppCatalog.h"
#include "features/home/AppPickerViewModel.h"
#include "platform/linux/GioDesktopApplications.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// Two data folders, the user's first, each with an "applications" folder.
struct DataFolders {
    // The user folder comes first in list(), so its entries shadow system entries with the same
    // file id.
    QTemporaryDir user;
    QTemporaryDir system;

    QStringList list() const { return {user.path(), system.path()}; }

    static void write(const QTemporaryDir &folder, const QString &relative, const QByteArray &text)
    {
        // Entries go under "applications/", and mkpath creates subfolders such as "kde/".
        const QString path = folder.filePath("applications/" + relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // Nothing can be checked without the file, so the run stops here.
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write(text);
    }
    static QByteArray app(const QByteArray &name, const QByteArray &extra = {})
    {
        // A minimal startable entry; `extra` adds keys after Exec.
        return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=true\n" + extra;
    }

    // Only Zed, the user's "My Editor" (it shadows "System Editor"), Konsole from a subfolder and
    // apple can be listed. Helper has NoDisplay, Gone is Hidden, Site is a Link, and notes.txt is
    // not a .desktop file.
    DataFolders()
    {
        write(system, "org.example.Zed.desktop", app("Zed"));
        write(system, "editor.desktop", app("System Editor"));
        write(user, "editor.desktop", app("My Editor"));
        write(system, "kde/konsole.desktop", app("Konsole"));
        write(system, "helper.desktop", app("Helper", "NoDisplay=true\n"));
        write(system, "gone.desktop", app("Gone", "Hidden=true\n"));
        write(system, "site.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com\n");
        write(system, "notes.txt", app("Not an entry"));
        write(system, "apple.desktop", app("apple"));
    }
};

QStringList names(const QList<AppShortcut> &applications)
{
    QStringList list;
    for (const AppShortcut &application : applications)
        list << application.name;
    return list;
}

// Sets the variables for the scope; an empty value unsets one.
auto environment(const QMap<QByteArray, QByteArray> &values)
{
    // Keeps each previous value, or that it was unset, so the guard can restore things exactly.
    QMap<QByteArray, std::optional<QByteArray>> saved;
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        saved.insert(value.key(),
            qEnvironmentVariableIsSet(value.key()) ? std::optional(qgetenv(value.key())) : std::nullopt);
        if (value->isEmpty())
            qunsetenv(value.key());
        else
            qputenv(value.key(), *value);
    }
    // The guard captures its own copy of the saved values and restores them when the returned
    // object leaves scope.
    return qScopeGuard([saved] {
        for (auto value = saved.cbegin(); value != saved.cend(); ++value) {
            if (*value)
                qputenv(value.key(), **value);
            else
                qunsetenv(value.key());
        }
    });
}

}

class AppPickerTest : public QObject {
    Q_OBJECT
    GioDesktopApplications applications;

private Q_SLOTS:
    // GIO reads the desktop's name once per process.
    void initTestCase() { qputenv("XDG_CURRENT_DESKTOP", "Vanto:GNOME"); }

    void theCatalogListsWhatCanBeStartedByName()
    {
        DataFolders folders;
        const auto installed = AppCatalog::installed(applications, folders.list(), QLocale::c());
        // The sort ignores case, so "apple" comes first; row 2 is the user's editor entry, not the
        // system one.
        QCOMPARE(names(installed), (QStringList {"apple", "Konsole", "My Editor", "Zed"}));
        QCOMPARE(installed.at(2).path, folders.user.filePath("applications/editor.desktop"));
    }

    void chosenApplicationsComeInListOrder()
    {
        DataFolders folders;
        AppPickerViewModel picker(applications, folders.list(), QLocale::c());
        // reload starts loading without blocking, so isLoading is true at once and QTRY waits for
        // it to end.
        picker.reload();
        QVERIFY(picker.isLoading());
        QTRY_VERIFY(!picker.isLoading());
        QCOMPARE(picker.applications()->rowCount(), 4);

        const QString zed = folders.system.filePath("applications/org.example.Zed.desktop");
        const QString apple = folders.system.filePath("applications/apple.desktop");
        QSignalSpy rowChanged(picker.applications(), &QAbstractItemModel::dataChanged);
        // Zed is ticked before apple, yet chosenPaths follows list order (apple at row 0, Zed at
        // row 3). The path that is not in the list changes nothing and emits no row change, so
        // only two rows change, the first being Zed at row 3.
        picker.toggle(zed);
        picker.toggle(apple);
        picker.toggle("/elsewhere/evil.desktop");
        QCOMPARE(picker.chosenPaths(), (QStringList {apple, zed}));
        // Each tick shows in its own row.
        QCOMPARE(rowChanged.count(), 2);
        QCOMPARE(rowChanged.at(0).at(0).value<QModelIndex>().row(), 3);
        QAbstractItemModel *rows = picker.applications();
        QVERIFY(rows->data(rows->index(3, 0), AppPickerRows::IsChosenRole).toBool());
        QVERIFY(!rows->data(rows->index(1, 0), AppPickerRows::IsChosenRole).toBool());
        picker.toggle(zed);
        QCOMPARE(picker.chosenPaths(), QStringList {apple});

        // Reloading drops every choice.
        picker.reload();
        QVERIFY(picker.chosenPaths().isEmpty());
        QTRY_VERIFY(!picker.isLoading());
    }

    // Rows: one entry in the user's folder, the environment it is read in, and
    // the names the picker lists. The desktop is "Vanto:GNOME".
    void theCatalogFollowsTheDesktopsRules_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("messages");
        QTest::addColumn<QStringList>("listed");
        // Each row lists either both entries or Zed alone.
        const QStringList both {"Ours", "Zed"};
        const QStringList zedOnly {"Zed"};
        QTest::newRow("only in ours")
            << QByteArray("OnlyShowIn=GNOME;\n") << QByteArray() << QByteArray() << both;
        QTest::newRow("only in another")
            << QByteArray("OnlyShowIn=KDE;XFCE;\n") << QByteArray() << QByteArray() << zedOnly;
        QTest::newRow("not in ours") << QByteArray("NotShowIn=Vanto;\n") << QByteArray() << QByteArray()
                                     << zedOnly;
        QTest::newRow("not in another")
            << QByteArray("NotShowIn=KDE;\n") << QByteArray() << QByteArray() << both;
        QTest::newRow("hidden") << QByteArray("Hidden=true\n") << QByteArray() << QByteArray() << zedOnly;
        QTest::newRow("no display") << QByteArray("NoDisplay=true\n") << QByteArray() << QByteArray()
                                    << zedOnly;
        QTest::newRow("TryExec found") << QByteArray("TryExec=sh\n") << QByteArray() << QByteArray() << both;
        QTest::newRow("TryExec missing")
            << QByteArray("TryExec=vanto-no-such-tool\n") << QByteArray() << QByteArray() << zedOnly;
        // Plain "sr" selects the Cyrillic name, which the C locale sorts after "Zed"; both ways of
        // naming "@latin" select the Latin name.
        const QByteArray serbian = "Name[sr]=Наше\nName[sr@latin]=Naše\n";
        QTest::newRow("sr@latin by LANGUAGE")
            << serbian << QByteArray("sr@latin") << QByteArray() << QStringList {"Naše", "Zed"};
        QTest::newRow("sr@latin by LC_MESSAGES")
            << serbian << QByteArray() << QByteArray("sr_RS.UTF-8@latin") << QStringList {"Naše", "Zed"};
        QTest::newRow("sr by LC_MESSAGES")
            << serbian << QByteArray() << QByteArray("sr_RS.UTF-8") << QStringList {"Zed", "Наше"};
    }

    void theCatalogFollowsTheDesktopsRules()
    {
        QFETCH(QByteArray, extra);
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, messages);
        // init has just left the user folder empty, so "ours" and the system Zed are the only
        // entries.
        DataFolders::write(user, "ours.desktop", DataFolders::app("Ours", extra));
        const auto restore
            = environment({{"LANGUAGE", language}, {"LC_ALL", {}}, {"LC_MESSAGES", messages}, {"LANG", "C"}});
        QTEST(
            names(AppCatalog::installed(applications, {user.path(), system.path()}, QLocale::c())), "listed");
    }

    // GIO would wait for good on a pipe and read a file of any size: neither
    // reaches it, and neither stops the entries after it.
    void pipesAndOversizedFilesAreSkipped()
    {
        // Makes a named pipe, then an entry whose Comment alone is maxEntryBytes long, so the file
        // goes over the limit; neither appears, and read refuses both.
        QVERIFY(mkfifo(QFile::encodeName(user.filePath("applications/pipe.desktop")).constData(), 0600) == 0);
        DataFolders::write(user, "large.desktop",
            DataFolders::app(
                "Large", "Comment=" + QByteArray(GioDesktopApplications::maxEntryBytes, 'x') + "\n"));
        QCOMPARE(names(AppCatalog::installed(applications, {user.path(), system.path()}, QLocale::c())),
            QStringList {"Zed"});
        QVERIFY(!applications.read(user.filePath("applications/pipe.desktop")));
        QVERIFY(!applications.read(user.filePath("applications/large.desktop")));
    }

    void init()
    {
        // Runs before each test function: it leaves an empty user "applications" folder and a
        // system folder holding only zed.desktop.
        QVERIFY(QDir(user.path()).removeRecursively() && QDir().mkpath(user.filePath("applications")));
        QVERIFY(QDir(system.path()).removeRecursively());
        DataFolders::write(system, "zed.desktop", DataFolders::app("Zed"));
    }

private:
    // Shared by all test functions and reset by init.
    QTemporaryDir user;
    QTemporaryDir system;
};

VANTO_TEST_GUILESS_MAIN(AppPickerTest)
#include "AppPickerTest.moc"
