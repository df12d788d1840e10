/*
 * Tests WebSearch::resolvedUrl, which turns typed text into either a web address or a results page
 * of the chosen engine. It also tests SearchViewModel, which submits its query through a workspace
 * opener using the engine set in AppSettings at the moment of submit. Dotted host-like text opens
 * over https unless it already names http or https. Everything else, including other schemes,
 * numbers, single-label hosts and phrases, is percent-encoded into the engine's q parameter.
 */
#include "features/home/WebSearch.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeWorkspace.h"
#include "features/home/SearchViewModel.h"
#include "shared/AppSettings.h"

#include <QTest>

class WebSearchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typedTextOpensOrSearches_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened");
        const QString google = "https://www.google.com/search?q=";
        // Surrounding spaces are trimmed and a bare host gains https. An address further on, in
        // the query, does not change that.
        QTest::newRow("bare domain") << "  example.com  "
                                     << "https://example.com";
        QTest::newRow("with path") << "example.com/path?x=1"
                                   << "https://example.com/path?x=1";
        QTest::newRow("own scheme") << "http://news.example.org/a"
                                    << "http://news.example.org/a";
        QTest::newRow("dotted quad") << "https://1.2.3.4/"
                                     << "https://1.2.3.4/";
        QTest::newRow("address in the query") << "example.com/r?u=https://x.y"
                                              << "https://example.com/r?u=https://x.y";
        // Schemes other than http and https are never opened. Their whole text, colons and slashes
        // included, becomes search terms, and a literal % becomes %25.
        QTest::newRow("ftp") << "ftp://files.example.com/a" << google + "ftp%3A%2F%2Ffiles.example.com%2Fa";
        QTest::newRow("file") << "file://host.example/etc/passwd"
                              << google + "file%3A%2F%2Fhost.example%2Fetc%2Fpasswd";
        QTest::newRow("javascript") << "javascript://example.com/%0Aalert(1)"
                                    << google + "javascript%3A%2F%2Fexample.com%2F%250Aalert%281%29";
        QTest::newRow("smb") << "smb://srv.example/share" << google + "smb%3A%2F%2Fsrv.example%2Fshare";
        // Dotted numbers, a host with no dot, a trailing dot and text with spaces are searched,
        // not opened.
        QTest::newRow("decimal number") << "3.14" << google + "3.14";
        QTest::newRow("version number") << "1.2.3" << google + "1.2.3";
        QTest::newRow("single label") << "localhost:8080" << google + "localhost%3A8080";
        QTest::newRow("single label with scheme")
            << "http://intranet/" << google + "http%3A%2F%2Fintranet%2F";
        QTest::newRow("ends with a stop") << "example." << google + "example.";
        QTest::newRow("phrase") << "hello example.com" << google + "hello%20example.com";
        // Characters that would split or end the query, such as +, &, = and #, are percent-encoded
        // so they stay part of the search text.
        QTest::newRow("plus") << "c++ templates" << google + "c%2B%2B%20templates";
        QTest::newRow("delimiters") << "a&b=c#d" << google + "a%26b%3Dc%23d";
        QTest::newRow("shell text") << "$(rm -rf ~); `x`" << google + "%24%28rm%20-rf%20~%29%3B%20%60x%60";
    }
    void typedTextOpensOrSearches()
    {
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        const auto url = WebSearch::resolvedUrl(typed, SearchEngine::google);
        QVERIFY(url);
        QCOMPARE(url->toString(QUrl::FullyEncoded), opened);
    }

    void eachEngineHasItsResultsPage_data()
    {
        QTest::addColumn<SearchEngine>("engine");
        QTest::addColumn<QString>("page");
        QTest::newRow("google") << SearchEngine::google << "https://www.google.com/search?q=a%20b";
        QTest::newRow("duckDuckGo") << SearchEngine::duckDuckGo << "https://duckduckgo.com/?q=a%20b";
        QTest::newRow("bing") << SearchEngine::bing << "https://www.bing.com/search?q=a%20b";
    }
    void eachEngineHasItsResultsPage()
    {
        QFETCH(SearchEngine, engine);
        QFETCH(QString, page);
        QCOMPARE(WebSearch::resolvedUrl("a b", engine)->toString(QUrl::FullyEncoded), page);
    }

    void blankTextGivesNothing()
    {
        // Empty or whitespace-only text yields no URL at all.
        QVERIFY(!WebSearch::resolvedUrl("", SearchEngine::google));
        QVERIFY(!WebSearch::resolvedUrl(" \t\n ", SearchEngine::google));
    }

    void submitOpensWithTheEngineOfTheMomentAndClears()
    {
        FakeDefaultsStore defaults;
        AppSettings settings(defaults, false);
        FakeWorkspace opener;
        SearchViewModel search(settings, opener);

        // A blank query is refused without calling the opener.
        search.setQuery("   ");
        QVERIFY(!search.submit());
        QVERIFY(opener.opened.isEmpty());

        // The engine is read when submit runs, so a change made after the model was built still
        // applies. Success clears the query.
        settings.setSearchEngine(SearchEngine::bing);
        search.setQuery("weather");
        QVERIFY(search.submit());
        QCOMPARE(opener.opened.last().host(), "www.bing.com");
        QCOMPARE(search.query(), "");
    }

    void whenNothingOpensTheTextStays()
    {
        FakeDefaultsStore defaults;
        AppSettings settings(defaults, false);
        FakeWorkspace opener;
        // When the opener reports failure, submit returns false and keeps the text, yet exactly
        // one open was still attempted.
        opener.succeeds = false;
        SearchViewModel search(settings, opener);
        search.setQuery("example.com");
        QVERIFY(!search.submit());
        QCOMPARE(search.query(), "example.com");
        QCOMPARE(opener.opened.size(), 1);
    }
};

VANTO_TEST_GUILESS_MAIN(WebSearchTest)
#include "WebSearchTest.moc"
