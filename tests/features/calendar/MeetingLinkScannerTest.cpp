/*
 * Checks that MeetingLinkScanner finds the first https run naming a known meeting service, and
 * compares each data row against a plain regular expression that states the same rule. The rows
 * cover each service host, rejected schemes and hosts, the characters that end a run, redirects
 * and a Unicode space. joinUrl is checked for the order in which it tries its three fields, and
 * firstJoinUrl for a match that is not a valid address. A last test feeds texts of about 200,000
 * characters, so a scanner whose time grows faster than the text's length shows up in the run
 * time.
 */
#include "features/calendar/MeetingLinkScanner.h"

#include <QRegularExpression>
#include <QTest>

// The rule the scanner stands in for, as a backtracking pattern: fine for
// short texts, so it checks the scanner on the table.
static QString patternMatch(const QString &text)
{
    // Built once, on the first call. The run on each side of the service name may hold anything
    // but whitespace, angle brackets and double quotes, so the host may sit anywhere in the run,
    // even inside a query string. UseUnicodePropertiesOption makes \s match Unicode spaces such as
    // U+2003, which the last data row depends on.
    static const QRegularExpression pattern(
        QStringLiteral(
            R"(https://[^\s<>"]*(zoom\.us|webex\.com|meet\.google\.com|teams\.microsoft\.com|teams\.live\.com|facetime\.apple\.com)[^\s<>"]*)"),
        QRegularExpression::UseUnicodePropertiesOption);
    // A failed match captures an empty string, which the rows use to mean "no link".
    return pattern.match(text).captured(0);
}

class MeetingLinkScannerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsTheFirstServiceLink_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("link");

        // The leading "Join: " and the trailing " thanks" fall outside the run because the spaces
        // end it.
        QTest::newRow("zoom sub-domain") << "Join: https://us02web.zoom.us/j/123?pwd=x thanks"
                                         << "https://us02web.zoom.us/j/123?pwd=x";
        QTest::newRow("meet") << "https://meet.google.com/abc-defg-hij"
                              << "https://meet.google.com/abc-defg-hij";
        QTest::newRow("teams work") << "<https://teams.microsoft.com/l/meetup-join/19%3a>"
                                    << "https://teams.microsoft.com/l/meetup-join/19%3a";
        QTest::newRow("teams personal") << "\"https://teams.live.com/meet/9\""
                                        << "https://teams.live.com/meet/9";
        QTest::newRow("webex") << "https://acme.webex.com/meet/ada"
                               << "https://acme.webex.com/meet/ada";
        QTest::newRow("facetime") << "https://facetime.apple.com/join#v=1&p=x"
                                  << "https://facetime.apple.com/join#v=1&p=x";
        // The scheme is matched case-sensitively, so "HTTPS" finds nothing.
        QTest::newRow("capital scheme") << "HTTPS://zoom.us/j/1"
                                        << "";
        QTest::newRow("http") << "http://zoom.us/j/1"
                              << "";
        QTest::newRow("host after space") << "https:// zoom.us/j/1"
                                          << "";
        QTest::newRow("host after <") << "https://<zoom.us/j/1"
                                      << "";
        QTest::newRow("host after quote") << "https://\"zoom.us/j/1"
                                          << "";
        QTest::newRow("redirect taken whole") << "see https://safelinks.example/?u=https://zoom.us/j/1 now"
                                              << "https://safelinks.example/?u=https://zoom.us/j/1";
        // "(" comes before the scheme and is left out, but ")" and "," are not delimiters, so they
        // stay in the link.
        QTest::newRow("parenthesis and comma kept") << "(https://zoom.us/j/1), later"
                                                    << "https://zoom.us/j/1),";
        QTest::newRow("other site first") << "https://example.com/a https://zoom.us/j/2"
                                          << "https://zoom.us/j/2";
        // A service name that comes before the scheme does not count.
        QTest::newRow("host before scheme") << "zoom.us https://example.com"
                                            << "";
        QTest::newRow("no link") << "Lunch at noon"
                                 << "";
        QTest::newRow("unicode space ends the run") << QString("https://zoom.us/j/3") + QChar(0x2003) + "x"
                                                    << "https://zoom.us/j/3";
    }

    void findsTheFirstServiceLink()
    {
        QFETCH(QString, text);
        QFETCH(QString, link);
        // The scanner and the reference pattern must both give the row's link.
        QCOMPARE(MeetingLinkScanner::firstMatch(text).toString(), link);
        QCOMPARE(patternMatch(text), link);
    }

    void urlThenLocationThenNotes()
    {
        const QString url = "https://zoom.us/j/1";
        const QString location = "https://meet.google.com/loc";
        const QString notes = "https://teams.live.com/notes";
        QCOMPARE(MeetingLinkScanner::joinUrl(url, location, notes), QUrl(url));
        QCOMPARE(MeetingLinkScanner::joinUrl("https://example.com", location, notes), QUrl(location));
        QCOMPARE(MeetingLinkScanner::joinUrl({}, "Room 4", notes), QUrl(notes));
        QCOMPARE(MeetingLinkScanner::joinUrl({}, {}, {}), QUrl());
    }

    // A match that is no address is passed over for the next text, and the
    // same text's later matches are not tried.
    void aMatchThatIsNoAddressIsPassedOver()
    {
        // "%zz" is not a valid percent escape, so the first match is not a usable address.
        // firstJoinUrl returns an empty QUrl and does not go on to the second zoom link.
        const QString broken = "https://zoom.us/j/1%zz https://zoom.us/j/2";
        QCOMPARE(MeetingLinkScanner::firstJoinUrl(broken), QUrl());
        // The broken location is passed over and the notes field supplies the link.
        QCOMPARE(MeetingLinkScanner::joinUrl({}, broken, "https://meet.google.com/n"),
            QUrl("https://meet.google.com/n"));
    }

    // Long invitation bodies full of schemes and no delimiter: a backtracking
    // engine takes quadratic time or overflows its stack here.
    void hugeTextsStayLinear()
    {
        QString run;
        for (int i = 0; i < 5000; ++i)
            run += QStringLiteral("https://example.com/") + QString(20, u'a');
        QCOMPARE(MeetingLinkScanner::firstMatch(run).toString(), QString());
        // Appending the service name makes the entire text one match, starting at the very first
        // scheme, so the match is exactly as long as the text.
        const QString withLink = run + QStringLiteral("zoom.us/j/9");
        QCOMPARE(MeetingLinkScanner::firstMatch(withLink).size(), withLink.size());
        // Each of the 200,000 '<' characters ends a run before it can start. The final '>' ends
        // the link.
        const QString html = QString(200000, u'<') + QStringLiteral("https://zoom.us/j/5>");
        QCOMPARE(MeetingLinkScanner::firstMatch(html).toString(), QString("https://zoom.us/j/5"));
    }
};

VANTO_TEST_GUILESS_MAIN(MeetingLinkScannerTest)
#include "MeetingLinkScannerTest.moc"
