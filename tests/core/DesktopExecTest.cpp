/*
 * Checks how DesktopExec::arguments turns an entry's Exec line into an argument list, and how
 * DesktopEntry::parse picks the main group and a localized name. The table test fills one entry
 * with a name full of quotes and shell characters and an icon, and passes a location that contains
 * a blank, so %c, %i and %k have known expansions. An empty expected list stands for a failed
 * result.
 */
#include "core/DesktopExec.h"
#include "core/DesktopEntry.h"

#include <QTest>

class DesktopExecTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void execLinesBecomeArgumentLists_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("argv");
        const QStringList none;
        QTest::newRow("plain") << "gedit" << QStringList {"gedit"};
        QTest::newRow("blanks") << "  app   -a\t-b  " << QStringList {"app", "-a", "-b"};
        QTest::newRow("quoted") << "\"/opt/My App/run\" \"two words\""
                                << QStringList {"/opt/My App/run", "two words"};
        // Inside quotes, a backslash escapes only the double quote, $, ` and itself; the row "bad
        // quoted escape" shows that \n fails.
        QTest::newRow("quote escapes") << "app \"say \\\"hi\\\"\" \"\\$HOME\" \"\\`x\\`\" \"back\\\\slash\""
                                       << QStringList {"app", "say \"hi\"", "$HOME", "`x`", "back\\slash"};
        QTest::newRow("empty quoted") << "app \"\"" << QStringList {"app", ""};
        // With no files given, file and URL codes expand to nothing; a code inside a word leaves
        // the rest of that word, as in --open=.
        QTest::newRow("file codes dropped") << "app %f %F %u %U" << QStringList {"app"};
        QTest::newRow("file code inside") << "app --open=%u" << QStringList {"app", "--open="};
        // %i gives two arguments, --icon and the icon name, while %c gives the name as one literal
        // argument.
        QTest::newRow("icon") << "app %i" << QStringList {"app", "--icon", "my-icon"};
        QTest::newRow("name") << "app --title %c" << QStringList {"app", "--title", "My \"App\"; $(x)"};
        QTest::newRow("name inside") << "app --title=%c" << QStringList {"app", "--title=My \"App\"; $(x)"};
        QTest::newRow("location") << "app %k" << QStringList {"app", "/apps/my app.desktop"};
        QTest::newRow("percent") << "app 100%%" << QStringList {"app", "100%"};
        QTest::newRow("deprecated") << "app %d %D %n %N %v %m" << QStringList {"app"};
        // No shell runs here: every operator is a plain word split only at blanks, and single
        // quotes do not quote.
        QTest::newRow("shell text is text")
            << "app ; rm -rf ~ | cat > x && `id` $(id) 'q'"
            << QStringList {"app", ";", "rm", "-rf", "~", "|", "cat", ">", "x", "&&", "`id`", "$(id)", "'q'"};
        QTest::newRow("unbalanced quote") << "app \"open" << none;
        QTest::newRow("bad quoted escape") << "app \"\\n\"" << none;
        QTest::newRow("escape outside quotes") << "app a\\ b" << none;
        QTest::newRow("trailing backslash in quotes") << "app \"x\\" << none;
        QTest::newRow("unknown code") << "app %z" << none;
        QTest::newRow("lone percent") << "app 100%" << none;
        QTest::newRow("empty") << "" << none;
        // An Exec line that leaves no program, whether only a file code or an empty quoted first
        // word, fails rather than giving an argument list without a program.
        QTest::newRow("only a file code") << "%f" << none;
        QTest::newRow("empty program") << "\"\" -x" << none;
    }
    void execLinesBecomeArgumentLists()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, argv);
        DesktopEntry entry;
        entry.exec = exec;
        entry.name = "My \"App\"; $(x)";
        entry.icon = "my-icon";
        const auto result = DesktopExec::arguments(entry, "/apps/my app.desktop");
        QCOMPARE(result.value_or(QStringList()), argv);
        QCOMPARE(result.has_value(), !argv.isEmpty());
    }

    void iconCodeWithoutAnIconGivesNothing()
    {
        DesktopEntry entry;
        entry.exec = "app %i -x";
        // With no icon set, %i drops out entirely rather than leaving --icon with no value.
        QCOMPARE(*DesktopExec::arguments(entry, "/a.desktop"), (QStringList {"app", "-x"}));
    }

    void entriesReadTheMainGroupOnly()
    {
        const QByteArray text = "# comment\n"
                                "[Desktop Action new]\nName=Other\nExec=other\n"
                                "[Desktop Entry]\nType=Application\nName=Files\nName[de]=Dateien\n"
                                "Name[de_AT]=Dateien (AT)\nIcon=org.gnome.Nautilus\n"
                                "Exec=nautilus --new-window \"a\\\\\\\\b\" %U\nPath=/tmp\\swork\n"
                                "Terminal=true\n"
                                "[Other]\nName=Later\n";
        // German in Germany picks Name[de], German in Austria picks the more specific Name[de_AT],
        // and French falls back to the plain Name.
        const auto entry = DesktopEntry::parse(text, QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(entry);
        QVERIFY(entry->isApplication());
        QCOMPARE(entry->name, "Dateien");
        QCOMPARE(entry->icon, "org.gnome.Nautilus");
        QCOMPARE(entry->workingDirectory, "/tmp work");
        QVERIFY(entry->terminal);
        QCOMPARE(*DesktopExec::arguments(*entry, "/f.desktop"),
            (QStringList {"nautilus", "--new-window", "a\\b"}));
        QCOMPARE(DesktopEntry::parse(text, QLocale(QLocale::German, QLocale::Austria))->name, "Dateien (AT)");
        QCOMPARE(DesktopEntry::parse(text, QLocale(QLocale::French, QLocale::France))->name, "Files");
    }

    void onlyLaunchableApplicationsCount_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("application");
        QTest::newRow("application") << QByteArray("[Desktop Entry]\nType=Application\nExec=a\n") << true;
        QTest::newRow("link") << QByteArray("[Desktop Entry]\nType=Link\nURL=https://example.com\n") << false;
        QTest::newRow("hidden") << QByteArray("[Desktop Entry]\nType=Application\nExec=a\nHidden=true\n")
                                << false;
        QTest::newRow("no exec") << QByteArray("[Desktop Entry]\nType=Application\n") << false;
        QTest::newRow("no group") << QByteArray("Type=Application\nExec=a\n") << false;
        // ELF header bytes with embedded NULs; the explicit length of 10 keeps the bytes after the
        // first NUL.
        QTest::newRow("binary") << QByteArray("\x7f"
                                              "ELF\x02\x01\x01\0\0\0",
            10) << false;
    }
    void onlyLaunchableApplicationsCount()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, application);
        const auto entry = DesktopEntry::parse(text, QLocale::c());
        // Not counting as an application covers both a failed parse and a parsed entry that is not
        // an application.
        QCOMPARE(entry && entry->isApplication(), application);
    }
};

VANTO_TEST_GUILESS_MAIN(DesktopExecTest)
#include "DesktopExecTest.moc"
