/*
 * Checks whether AutostartEntry decides correctly if a user entry and a system autostart entry
 * together start the program, and checks that the entry text it writes reads back intact. The
 * table test passes two parsed entries, or none, to startsProgram together with the program path
 * and a resolver. A second test parses the output of enabling and reads its Exec line back through
 * DesktopExec. A third test puts the output of hiding() over an enabled system entry.
 */
#include "core/AutostartEntry.h"
#include "core/DesktopExec.h"

#include <QTest>

namespace {

const QString program = "/usr/bin/vanto";

// "-" stands for no file at all and gives nullopt. Text that fails to parse becomes a default
// DesktopEntry rather than nullopt, so a file such as "garbage" still counts as a present user
// file.
std::optional<DesktopEntry> entry(const QByteArray &text)
{
    if (text == "-")
        return std::nullopt;
    return DesktopEntry::parse(text, QLocale::c()).value_or(DesktopEntry {});
}

// Links and PATH lookups, as the file system would resolve them.
QString resolve(const QString &name)
{
    // Stands in for the file system. The bare name and the /usr/local/bin path both resolve to
    // program, so the rows "bare name on PATH" and "link to the program" count as ours. Every
    // other name comes back unchanged, so /opt/old/vanto stays a different program.
    if (name == "vanto" || name == "/usr/local/bin/vanto")
        return program;
    return name;
}

}

class AutostartEntryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void entriesSayWhetherTheProgramStarts_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<bool>("starts");
        // ours names the program with a quoted path and other names a different binary; most rows
        // below append keys to one of these.
        const QByteArray ours = "[Desktop Entry]\nType=Application\nExec=\"/usr/bin/vanto\"\n";
        const QByteArray other = "[Desktop Entry]\nType=Application\nExec=/opt/old/vanto\n";
        QTest::newRow("none") << QByteArray("-") << QByteArray("-") << false;
        QTest::newRow("user entry") << ours << QByteArray("-") << true;
        QTest::newRow("user entry, switched on") << ours + "X-GNOME-Autostart-enabled=true\n"
                                                 << QByteArray("-") << true;
        QTest::newRow("with arguments")
            << QByteArray("[Desktop Entry]\nType=Application\nExec=/usr/bin/vanto -x\n") << QByteArray("-")
            << true;
        QTest::newRow("bare name on PATH")
            << QByteArray("[Desktop Entry]\nType=Application\nExec=vanto\n") << QByteArray("-") << true;
        QTest::newRow("link to the program")
            << QByteArray("[Desktop Entry]\nType=Application\nExec=/usr/local/bin/vanto\n") << QByteArray("-")
            << true;
        // With no user file, the system entry alone decides.
        QTest::newRow("system entry only") << QByteArray("-") << ours << true;
        QTest::newRow("hidden") << ours + "Hidden=true\n" << QByteArray("-") << false;
        QTest::newRow("switched off") << ours + "X-GNOME-Autostart-enabled=false\n"
                                      << QByteArray("-") << false;
        QTest::newRow("another program") << other << QByteArray("-") << false;
        // A user file that is present decides on its own. It can hide the system entry or switch
        // it off without an Exec line of its own, and a stale user entry shadows a matching system
        // one.
        QTest::newRow("user hides the system entry")
            << QByteArray("[Desktop Entry]\nType=Application\nHidden=true\n") << ours << false;
        QTest::newRow("user switches the system entry off") << ours + "X-GNOME-Autostart-enabled=false\n"
                                                            << ours << false;
        QTest::newRow("user entry wins over a stale system one") << ours << other << true;
        QTest::newRow("stale user entry hides ours") << other << ours << false;
        // The unparsable user file becomes a default entry, which starts nothing and still
        // overrides the system entry.
        QTest::newRow("user file that is no entry") << QByteArray("garbage") << ours << false;
        QTest::newRow("other type") << QByteArray("[Desktop Entry]\nType=Link\nExec=/usr/bin/vanto\n")
                                    << QByteArray("-") << false;
        QTest::newRow("no Exec") << QByteArray("[Desktop Entry]\nType=Application\n") << QByteArray("-")
                                 << false;
        QTest::newRow("malformed Exec")
            << QByteArray("[Desktop Entry]\nType=Application\nExec=\"/usr/bin/vanto\n") << QByteArray("-")
            << false;
        // Hidden=true sits in the [Other] group, so it has no effect; only the main group's keys
        // count.
        QTest::newRow("key in another group")
            << QByteArray("[Desktop Entry]\nType=Application\nExec=/usr/bin/vanto\n[Other]\nHidden=true\n")
            << QByteArray("-") << true;
    }
    void entriesSayWhetherTheProgramStarts()
    {
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, system);
        QFETCH(bool, starts);
        QCOMPARE(AutostartEntry::startsProgram(entry(user), entry(system), program, resolve), starts);
    }

    // Whatever the path holds, the Exec line we write reads back as that path.
    void theProgramPathSurvivesTheExecLine_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "/usr/bin/vanto";
        QTest::newRow("blanks") << "/home/me/My Apps/va nto";
        QTest::newRow("quoting characters") << "/tmp/a\"b$c`d\\e/vanto";
        QTest::newRow("percent") << "/tmp/100%f/vanto";
        QTest::newRow("shell text") << "/tmp/;rm -rf ~ |&<>*?#()'/vanto";
        QTest::newRow("line breaks and tabs") << "/tmp/a\nb\tc\rd/vanto";
        QTest::newRow("non-ASCII") << "/opt/Ünïcødé/vanto";
    }
    void theProgramPathSurvivesTheExecLine()
    {
        QFETCH(QString, path);
        const QByteArray text = AutostartEntry::enabling(path, "Vanto", "dev.vanto.Vanto");
        // The path in the "line breaks and tabs" row holds its own line breaks, so exactly six
        // newlines show that they were escaped inside the Exec value rather than written raw.
        QCOMPARE(text.count('\n'), 6);
        const auto parsed = DesktopEntry::parse(text, QLocale::c());
        QVERIFY(parsed);
        // Exactly one argument comes back: the path, unsplit and unexpanded.
        QCOMPARE(DesktopExec::arguments(*parsed, {}), QStringList {path});
        // The identity resolver makes startsProgram compare the path exactly as it was written.
        QVERIFY(
            AutostartEntry::startsProgram(parsed, std::nullopt, path, [](const QString &p) { return p; }));
    }

    void aHidingEntryStartsNothing()
    {
        // hiding() as the user entry must override our own enabled entry given as the system
        // entry.
        const auto hiding = entry(AutostartEntry::hiding());
        const auto ours = entry(AutostartEntry::enabling(program, "Vanto", "dev.vanto.Vanto"));
        QVERIFY(!AutostartEntry::startsProgram(hiding, ours, program, resolve));
    }
};

VANTO_TEST_GUILESS_MAIN(AutostartEntryTest)
#include "AutostartEntryTest.moc"
