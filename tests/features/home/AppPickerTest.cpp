#include "features/home/AppCatalog.h"
#include "features/home/AppPickerViewModel.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two data folders, the user's first, each with an "applications" folder.
struct DataFolders {
    QTemporaryDir user;
    QTemporaryDir system;

    QStringList list() const { return {user.path(), system.path()}; }

    static void write(const QTemporaryDir &folder, const QString &relative, const QByteArray &text)
    {
        const QString path = folder.filePath("applications/" + relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write(text);
    }
    static QByteArray app(const QByteArray &name, const QByteArray &extra = {})
    {
        return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=run\n" + extra;
    }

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

}

class AppPickerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theCatalogListsWhatCanBeStartedByName()
    {
        DataFolders folders;
        const auto installed = AppCatalog::installed(folders.list(), QLocale::c());
        QCOMPARE(names(installed), (QStringList {"apple", "Konsole", "My Editor", "Zed"}));
        QCOMPARE(installed.at(2).path, folders.user.filePath("applications/editor.desktop"));
    }

    void chosenApplicationsComeInListOrder()
    {
        DataFolders folders;
        AppPickerViewModel picker(folders.list(), QLocale::c());
        QSignalSpy loaded(&picker, &AppPickerViewModel::applicationsChanged);
        picker.reload();
        QVERIFY(picker.isLoading());
        QTRY_VERIFY(!picker.isLoading());
        QCOMPARE(picker.applications().size(), 4);

        const QString zed = folders.system.filePath("applications/org.example.Zed.desktop");
        const QString apple = folders.system.filePath("applications/apple.desktop");
        picker.toggle(zed);
        picker.toggle(apple);
        picker.toggle("/elsewhere/evil.desktop");
        QCOMPARE(picker.chosenPaths(), (QStringList {apple, zed}));
        picker.toggle(zed);
        QCOMPARE(picker.chosenPaths(), QStringList {apple});

        picker.reload();
        QVERIFY(picker.chosenPaths().isEmpty());
        QTRY_VERIFY(!picker.isLoading());
    }
};

VANTO_TEST_GUILESS_MAIN(AppPickerTest)
#include "AppPickerTest.moc"
