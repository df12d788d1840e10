/*
 * Checks AppShortcutsViewModel over shortcut paths stored in AppSettings and read by GIO, with
 * either a fake launcher that records launches or the real DetachedProcessLauncher. The model
 * takes at most the first eight stored paths and lists them all for removal. It marks the ones
 * that cannot be started as missing and offers only the startable ones as shortcuts. A launch
 * splits Exec into a program and arguments and expands field codes. With the real launcher, a
 * recorder program named in the environment writes each argument it gets to a file. A marker file
 * that must never appear shows that no shell ever ran.
 */
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeProcessLauncher.h"
#include "features/home/AppShortcutsViewModel.h"
#include "platform/linux/DetachedProcessLauncher.h"
#include "platform/linux/GioDesktopApplications.h"
#include "shared/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Desktop entries in a folder of their own.
struct Entries {
    QTemporaryDir dir;

    QString add(const QString &id, const QString &exec, const QString &extra = {})
    {
        // Writes "<id>.desktop" in the folder and returns its path.
        const QString path = dir.filePath(id + ".desktop");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        // The first of a repeated key counts, so `extra` can override the defaults.
        file.write(QStringLiteral("[Desktop Entry]\n%3Type=Application\nName=%1 App\nIcon=%1\nExec=%2\n")
                       .arg(id, exec, extra)
                       .toUtf8());
        return path;
    }
};

QStringList paths(const QList<AppShortcut> &shortcuts)
{
    QStringList list;
    for (const AppShortcut &shortcut : shortcuts)
        list << QFileInfo(shortcut.path).completeBaseName() + (shortcut.isMissing ? "?" : "");
    return list;
}

struct Fixture {
    FakeDefaultsStore defaults;
    AppSettings settings {defaults, false};
    FakeProcessLauncher launcher;
    GioDesktopApplications applications;
    // The model takes settings, launcher and applications, so it is declared after them.
    AppShortcutsViewModel model {settings, launcher, applications, QLocale::c()};
    Entries entries;
};

}

class AppShortcutsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void missingEntriesAreListedForRemovalOnly()
    {
        Fixture f;
        const QString files = f.entries.add("files", "true");
        const QString link = f.entries.dir.filePath("link.desktop");
        QFile linkFile(link);
        QVERIFY(linkFile.open(QIODevice::WriteOnly));
        linkFile.write("[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com\n");
        linkFile.close();
        // Only "files" can be started. "gone" does not exist, "link" is a Link, "absent" fails its
        // TryExec, "uninstalled" names a missing program and "deleted" is Hidden. All six are
        // still listed and still stored, and only "files" is offered.
        f.settings.setAppShortcutPaths({files, f.entries.dir.filePath("gone.desktop"), link,
            f.entries.add("absent", "true", "TryExec=/nonexistent/tool\n"),
            f.entries.add("uninstalled", "/nonexistent/tool"),
            f.entries.add("deleted", "true", "Hidden=true\n")});
        QCOMPARE(paths(f.model.entries()),
            (QStringList {"files", "gone?", "link?", "absent?", "uninstalled?", "deleted?"}));
        QCOMPARE(paths(f.model.shortcuts()), (QStringList {"files"}));
        QCOMPARE(f.model.shortcuts().first().name, "files App");
        // The item's icon comes from the entry's Icon key, which add sets to the id.
        QCOMPARE(f.model.shortcutItems().first().toMap().value("icon"), "files");
        QCOMPARE(f.settings.appShortcutPaths().size(), 6);
    }

    void additionsSkipStoredOnesAndStopAtEight()
    {
        Fixture f;
        QStringList seven;
        for (int i = 0; i < 7; ++i)
            seven << f.entries.add(QString::number(i), "app");
        f.settings.setAppShortcutPaths(seven);
        QVERIFY(f.model.canAdd());
        // The already-stored path is skipped and new1 fills the eighth place; new2 does not fit,
        // so it is dropped and no more can be added.
        f.model.addApplications({seven.first(), f.entries.add("new1", "a"), f.entries.add("new2", "a")});
        QCOMPARE(f.settings.appShortcutPaths(), seven + QStringList {f.entries.dir.filePath("new1.desktop")});
        QVERIFY(!f.model.canAdd());
    }

    // A list written elsewhere may hold more: only the first eight count.
    void aLongerStoredListShowsItsFirstEight()
    {
        Fixture f;
        QStringList ten;
        for (int i = 0; i < 10; ++i)
            ten << f.entries.add(QString::number(i), "true");
        f.settings.setAppShortcutPaths(ten);
        // Of ten stored paths, both lists keep only the first eight.
        QCOMPARE(paths(f.model.shortcuts()), (QStringList {"0", "1", "2", "3", "4", "5", "6", "7"}));
        QCOMPARE(f.model.entries().size(), 8);
    }

    // Eight entries that are all gone still leave every one removable.
    void goneEntriesNeverLockTheList()
    {
        Fixture f;
        QStringList gone;
        for (int i = 0; i < 8; ++i)
            gone << f.entries.dir.filePath(QString("gone%1.desktop").arg(i));
        f.settings.setAppShortcutPaths(gone);
        // Eight gone paths still fill the limit, but each can be removed; removing one frees a
        // place and shortens what is stored to seven.
        QVERIFY(!f.model.canAdd());
        QCOMPARE(f.model.entries().size(), 8);
        f.model.removeShortcut(f.model.entries().at(3).path);
        QVERIFY(f.model.canAdd());
        QCOMPARE(f.settings.appShortcutPaths().size(), 7);
    }

    void removalMatchesTheSameFileHoweverItWasStored()
    {
        Fixture f;
        const QString files = f.entries.add("files", "nautilus");
        const QString other = f.entries.add("other", "x");
        // The doubled slash and "sub/.." lead to files.desktop once "sub" exists, and
        // alias.desktop is a link to it; removing "files" drops both stored forms at once and
        // signals once.
        const QString roundabout = f.entries.dir.path() + "//sub/../files.desktop";
        QDir(f.entries.dir.path()).mkdir("sub");
        QFile::link(files, f.entries.dir.filePath("alias.desktop"));
        f.settings.setAppShortcutPaths({roundabout, other, f.entries.dir.filePath("alias.desktop")});
        QSignalSpy changed(&f.model, &AppShortcutsViewModel::shortcutsChanged);
        f.model.removeShortcut(files);
        QCOMPARE(f.settings.appShortcutPaths(), QStringList {other});
        QCOMPARE(changed.count(), 1);
    }

    void launchingGivesTheProgramItsArguments()
    {
        Fixture f;
        // The quoted "a b" stays one argument. %U with no URLs drops out, %c becomes the Name
        // "edit App", and Path becomes the working directory.
        const QString path = f.entries.add("edit", "/usr/bin/edit \"a b\" %U --name=%c", "Path=/srv\n");
        f.settings.setAppShortcutPaths({path});
        QVERIFY(f.model.launch(path));
        QCOMPARE(f.launcher.launches.size(), 1);
        QCOMPARE(f.launcher.launches[0].program, "/usr/bin/edit");
        QCOMPARE(f.launcher.launches[0].arguments, (QStringList {"a b", "--name=edit App"}));
        QCOMPARE(f.launcher.launches[0].workingDirectory, "/srv");

        // Terminal=true only sets inTerminal; the program and its arguments are still split the
        // same way.
        const QString terminal = f.entries.add("top", "htop -d 5", "Terminal=true\n");
        QVERIFY(f.model.launch(terminal));
        QVERIFY(f.launcher.launches[1].inTerminal);
        QCOMPARE(f.launcher.launches[1].program, "htop");
        QCOMPARE(f.launcher.launches[1].arguments, (QStringList {"-d", "5"}));

        // An unclosed quote and a missing file both fail without launching, so only the first two
        // launches were recorded.
        QVERIFY(!f.model.launch(f.entries.add("broken", "app \"unclosed")));
        QVERIFY(!f.model.launch(f.entries.dir.filePath("gone.desktop")));
        QCOMPARE(f.launcher.launches.size(), 2);
    }

    // The real launcher: shell syntax in the entry reaches the program as text.
    void noShellSitsBetweenTheEntryAndTheProgram()
    {
        const QString recorder = qEnvironmentVariable("VANTO_ARGV_RECORDER");
        QVERIFY(QFileInfo(recorder).isExecutable());
        Fixture f;
        const QString marker = f.entries.dir.filePath("marker");
        const QString output = f.entries.dir.filePath("argv");
        qputenv("VANTO_ARGV_FILE", output.toLocal8Bit());
        // Every shell token, quote, substitution and redirection must reach the recorder as its
        // own literal argument, and %f with no file drops out; since the marker never appears, no
        // shell ran the line.
        const QString path = f.entries.add("rec",
            QString("\"%1\" \"a b\" $HOME ; touch %2 && echo `id` $(id) | cat > %2 %f")
                .arg(recorder, marker));
        DetachedProcessLauncher launcher;
        AppShortcutsViewModel model(f.settings, launcher, f.applications, QLocale::c());
        QVERIFY(model.launch(path));
        // Waits up to 10 s for the detached recorder to write its file.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output), 10000);
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts),
            (QStringList {"a b", "$HOME", ";", "touch", marker, "&&", "echo", "`id`", "$(id)", "|", "cat",
                ">", marker}));
        QVERIFY(!QFile::exists(marker));
    }

    // Mend: a shortcut that asks for a terminal gets its arguments there as
    // they are, whatever the terminal does with the words after -e: the real
    // xterm (a single word naming no program goes to a shell), a terminal
    // that hands all its words to a shell, and one with xterm's rule alone.
    void aTerminalShortcutRunsThroughNoShell_data()
    {
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("recorded");

        // Each script stands in for a terminal. The first hands every argument to the real xterm.
        // The second drops the first argument and runs the rest as one shell command. The third
        // runs a lone word through a shell only when it names no program.
        const QMap<QString, QString> terminals {
            {"xterm", "xterm \"$@\"\n"},
            {"shell", "shift\n/bin/sh -c \"$*\"\n"},
            {"xterm's rule",
                "shift\nif [ $# -eq 1 ] && ! command -v -- \"$1\" >/dev/null; then /bin/sh -c \"$1\"; "
                "else \"$@\"; fi\n"},
        };
        for (auto terminal = terminals.cbegin(); terminal != terminals.cend(); ++terminal) {
            const QByteArray name = terminal.key().toUtf8();
            // In all three rows a shell reading the words would create the marker. The first two
            // rows expect nothing recorded, and the third expects "a b" and the name unchanged.
            QTest::newRow(name + ", a quoted word") << *terminal << "\"touch $MARKER;echo\""
                                                    << "Tool" << QStringList {};
            QTest::newRow(name + ", %c with a ; in the name") << *terminal << "%c"
                                                              << "touch $MARKER;echo" << QStringList {};
            QTest::newRow(name + ", arguments")
                << *terminal << "\"$RECORDER\" \"a b\" %c"
                << "x;touch $MARKER" << QStringList {"a b", "x;touch $MARKER"};
        }
    }

    void aTerminalShortcutRunsThroughNoShell()
    {
        QFETCH(QString, terminal);
        QFETCH(QString, exec);
        QFETCH(QString, name);
        QFETCH(QStringList, recorded);
        // Rows for the real xterm are skipped without a display or an xterm on PATH.
        if (terminal.startsWith("xterm")
            && (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable("xterm").isEmpty()))
            QSKIP("needs xterm and the test display (tests/peers/peers.sh)");
        Fixture f;
        const QString marker = f.entries.dir.filePath("marker");
        const QString output = f.entries.dir.filePath("argv");
        const QString done = f.entries.dir.filePath("done");
        // Puts the real marker and recorder paths in place of the placeholders.
        const auto fill = [&](QString text) {
            return text.replace("$MARKER", marker)
                .replace("$RECORDER", qEnvironmentVariable("VANTO_ARGV_RECORDER"));
        };
        QDir(f.entries.dir.path()).mkdir("bin");
        const QString script = f.entries.dir.filePath("bin/x-terminal-emulator");
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // When the terminal's command ends, the script creates the done file, which the wait below
        // watches for.
        file.write("#!/bin/sh\n" + terminal.toUtf8() + ": > \"$VANTO_TERMINAL_DONE\"\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        const auto restore = qScopeGuard([&path] { qputenv("PATH", path); });
        // The folder goes first on PATH so that its x-terminal-emulator is the one found; the
        // guard above puts PATH back.
        qputenv("PATH", QFile::encodeName(f.entries.dir.filePath("bin")) + ':' + path);
        qputenv("VANTO_ARGV_FILE", QFile::encodeName(output));
        qputenv("VANTO_TERMINAL_DONE", QFile::encodeName(done));
        const QString entry = f.entries.add("tool", fill(exec), "Terminal=true\nName=" + fill(name) + "\n");
        DetachedProcessLauncher launcher(qEnvironmentVariable("VANTO_TERMINAL_EXEC"));
        AppShortcutsViewModel model(f.settings, launcher, f.applications, QLocale::c());

        QVERIFY(model.launch(entry));
        // Waits up to 30 s for the terminal script to finish.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(done), 30000);

        QVERIFY(!QFile::exists(marker));
        QStringList arguments;
        QFile argv(output);
        // A recorder that never ran leaves no file, so arguments stays empty and matches the rows
        // that expect nothing.
        if (argv.open(QIODevice::ReadOnly))
            arguments = QString::fromUtf8(argv.readAll()).split('\n', Qt::SkipEmptyParts);
        QStringList expected;
        for (const QString &argument : recorded)
            expected << fill(argument);
        QCOMPARE(arguments, expected);
    }
};

VANTO_TEST_GUILESS_MAIN(AppShortcutsTest)
#include "AppShortcutsTest.moc"
