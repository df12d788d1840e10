/*
 * Tests version comparison and validation in AppVersion and the check cycle of UpdateController
 * through the Updates fixture, whose fake clock, HTTP client, defaults store and workspace take
 * the place of time, network, storage and the browser. A check sends one request to the feed URL.
 * The fixture answers it with a feed body or a failure, and the controller turns the answer into
 * outcome text, an offer and a download page. Automatic checks run at start and after each
 * checkInterval on the fake clock, a request still pending at timeout is cancelled, and shown
 * grows by one for each outcome put in front of the user.
 */
#include "UpdatesFixture.h"
#include "settings/AppVersion.h"

#include <QTest>

using UpdatesFixture::feed;
using UpdatesFixture::feedUrl;
using UpdatesFixture::Updates;

class UpdateControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void versionsCompareByNumberPartByPart_data()
    {
        // Parts compare as numbers, one by one: missing parts count as 0, so 1.1.0 equals 1.1; 10
        // beats 9 and so does 010; parts too long for 64 bits still compare.
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("newer");
        QTest::newRow("patch") << "1.1.1"
                               << "1.1" << true;
        QTest::newRow("equal") << "1.1"
                               << "1.1" << false;
        QTest::newRow("missing parts are 0") << "1.1.0"
                                             << "1.1" << false;
        QTest::newRow("older") << "1.0.9"
                               << "1.1" << false;
        QTest::newRow("numbers, not text") << "1.10"
                                           << "1.9" << true;
        QTest::newRow("leading zeros") << "1.010"
                                       << "1.9" << true;
        QTest::newRow("beyond 64 bits") << "1.99999999999999999999999"
                                        << "1.99999999999999999999998" << true;
        QTest::newRow("major") << "2"
                               << "1.99.99" << true;
    }
    void versionsCompareByNumberPartByPart()
    {
        QFETCH(QString, candidate);
        QFETCH(QString, current);
        QFETCH(bool, newer);
        QCOMPARE(AppVersion::isNewer(candidate, current), newer);
    }

    void onlyDottedNumbersAreVersions()
    {
        // Only digits parted by single dots are valid: a prefix, an empty part, a suffix, a
        // trailing space, digits outside ASCII and a 65 character string all fail, and an empty
        // version is shown as 1.0.
        for (const QString &valid : QStringList {"1", "0.1.0", "10.20.30.40"})
            QVERIFY2(AppVersion::isValid(valid), qPrintable(valid));
        for (const QString &invalid :
            QStringList {"", "v1.2", "1..2", ".1", "1.", "1.2-beta", "1.2 ", "١.٢", QString(65, '1')})
            QVERIFY2(!AppVersion::isValid(invalid), qPrintable(invalid));
        QCOMPARE(AppVersion::shown(""), "1.0");
        QCOMPARE(AppVersion::shown("0.1.0"), "0.1.0");
    }

    // Without an https feed named at build time nothing is offered or asked.
    void noFeedNoChecks()
    {
        // For each URL, starting, asking and waiting a full interval must send no request and show
        // nothing.
        for (const QUrl &url :
            {QUrl(), QUrl("http://updates.example.org/vanto.json"), QUrl("file:///feed")}) {
            Updates u(url);
            QVERIFY(!u.controller.offersChecks());
            u.controller.start();
            u.controller.checkNow();
            u.clock.advance(UpdateController::checkInterval);
            QCOMPARE(u.http.urls.size(), 0);
            QCOMPARE(u.shown.size(), 0);
        }
    }

    void automaticChecksRunAtStartAndEveryDay()
    {
        // start sends the first check at once; one tick short of the interval sends nothing more,
        // and the next tick sends the second.
        Updates u;
        QVERIFY(u.controller.offersChecks());
        u.controller.start();
        QCOMPARE(u.http.urls, QList<QUrl> {feedUrl});
        u.http.answer(feed("1.1"));
        u.clock.advance(UpdateController::checkInterval - 1);
        QCOMPARE(u.http.urls.size(), 1);
        u.clock.advance(1);
        QCOMPARE(u.http.urls.size(), 2);
        u.http.answer(feed("1.1"));
        u.clock.advance(UpdateController::checkInterval);
        QCOMPARE(u.http.urls.size(), 3);
        // Answers naming the running version bring nothing to the user during automatic checks.
        QCOMPARE(u.shown.size(), 0);
    }

    // The preference is the updater's own, kept apart from the settings.
    void thePreferenceIsStoredAndReadAtLaunch()
    {
        Updates u;
        // Automatic checks are on until turned off, and turning them off stores false under the
        // updater's key.
        QVERIFY(u.controller.checksAutomatically());
        u.controller.setChecksAutomatically(false);
        QCOMPARE(u.defaults.value(UpdateController::automaticChecksKey), QJsonValue(false));

        // A second controller over the same store reads the preference at start, so it sends
        // nothing over two intervals.
        UpdateController relaunched({u.http, u.clock, u.defaults, u.workspace}, feedUrl, "1.1");
        relaunched.start();
        QVERIFY(!relaunched.checksAutomatically());
        u.clock.advance(UpdateController::checkInterval * 2);
        QCOMPARE(u.http.urls.size(), 0);

        // Turning checks back on sends one at once; turning them off again stops any further ones.
        relaunched.setChecksAutomatically(true);
        QCOMPARE(u.http.urls.size(), 1);
        u.http.answer(feed("1.1"));
        relaunched.setChecksAutomatically(false);
        u.clock.advance(UpdateController::checkInterval * 2);
        QCOMPARE(u.http.urls.size(), 1);
    }

    void theUsersCheckShowsEveryOutcome_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("transportOk");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        const QString upToDate = "You're up to date.";
        const QString failed = "Couldn't check for updates. Check your connection and try again later.";
        // A body passes only as a JSON object with a valid version string and an https page URL;
        // any other body, a non-200 status or a failed transport gives the failure text.
        QTest::newRow("newer") << 200 << true << feed("1.2") << "Vanto 1.2 is available. You have 1.1.";
        QTest::newRow("equal") << 200 << true << feed("1.1") << upToDate;
        QTest::newRow("equal, longer") << 200 << true << feed("1.1.0") << upToDate;
        QTest::newRow("older") << 200 << true << feed("1.0.9") << upToDate;
        QTest::newRow("malformed") << 200 << true << QByteArray("{\"version\": \"1.2\", ") << failed;
        QTest::newRow("not an object") << 200 << true << QByteArray("[\"1.2\"]") << failed;
        QTest::newRow("version as a number")
            << 200 << true << QByteArray("{\"version\": 1.2, \"url\": \"https://x/\"}") << failed;
        QTest::newRow("version with a prefix") << 200 << true << feed("v1.2") << failed;
        QTest::newRow("page over http")
            << 200 << true << feed("1.2", "http://example.org/download") << failed;
        QTest::newRow("page of another scheme")
            << 200 << true << feed("1.2", "javascript:alert(1)") << failed;
        QTest::newRow("no page") << 200 << true << QByteArray("{\"version\": \"1.2\"}") << failed;
        QTest::newRow("server error") << 500 << true << feed("1.2") << failed;
        QTest::newRow("not found") << 404 << true << QByteArray() << failed;
        QTest::newRow("no answer") << 0 << false << QByteArray() << failed;
    }
    void theUsersCheckShowsEveryOutcome()
    {
        QFETCH(int, status);
        QFETCH(bool, transportOk);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        Updates u;
        // Asking shows the checking text at once, which is the first shown outcome.
        u.controller.checkNow();
        QVERIFY(u.controller.isChecking());
        QCOMPARE(u.controller.outcomeText(), "Checking for updates…");
        QCOMPARE(u.shown.size(), 1);
        // Answers the request with the row's status, body and transport result, which must end the
        // check and show a second outcome.
        u.http.answer(0, body, status, transportOk);
        QVERIFY(!u.controller.isChecking());
        QCOMPARE(u.controller.outcomeText(), text);
        QCOMPARE(u.shown.size(), 2);
        QCOMPARE(u.controller.hasOffer(), text.contains("available"));

        // Opening the page does something only while there is an offer.
        u.controller.openDownloadPage();
        const QList<QUrl> opened
            = u.controller.hasOffer() ? QList<QUrl> {QUrl("https://example.org/download")} : QList<QUrl> {};
        QCOMPARE(u.workspace.opened, opened);
    }

    // A server that never answers ends the check on the clock.
    void aSilentServerTimesOut()
    {
        Updates u;
        u.controller.checkNow();
        // One tick before the timeout the check still runs; at the timeout the request is
        // cancelled once and the failure text shows.
        u.clock.advance(UpdateController::timeout - 1);
        QVERIFY(u.controller.isChecking());
        u.clock.advance(1);
        QVERIFY(!u.controller.isChecking());
        QCOMPARE(u.http.cancelled, 1);
        QVERIFY(u.controller.outcomeText().startsWith("Couldn't check for updates."));
        // After a timeout a new check sends a fresh request, so just one is pending.
        u.controller.checkNow();
        QCOMPARE(u.http.pendingCount(), 1);
    }

    // Automatic checks stay quiet unless they find a version not offered before.
    void automaticChecksOfferEachVersionOnce()
    {
        Updates u;
        u.controller.start();
        // A failed automatic check stays silent.
        u.http.failTransport();
        QCOMPARE(u.shown.size(), 0);
        u.clock.advance(UpdateController::checkInterval);
        u.http.answer(feed("1.2"));
        QCOMPARE(u.shown.size(), 1);
        QVERIFY(u.controller.hasOffer());
        u.clock.advance(UpdateController::checkInterval);
        // The same version found again is not offered a second time, while 1.3 is new and is
        // shown.
        u.http.answer(feed("1.2"));
        QCOMPARE(u.shown.size(), 1);
        u.clock.advance(UpdateController::checkInterval);
        u.http.answer(feed("1.3"));
        QCOMPARE(u.shown.size(), 2);
        QCOMPARE(u.controller.outcomeText(), "Vanto 1.3 is available. You have 1.1.");
    }

    // Asking while an automatic check runs waits for that one and shows its outcome.
    void theUserJoinsARunningCheck()
    {
        Updates u;
        u.controller.start();
        // Asking while the automatic check is pending sends no second request, yet the user still
        // sees checking and then its outcome.
        u.controller.checkNow();
        QCOMPARE(u.http.pendingCount(), 1);
        u.http.answer(feed("1.1"));
        QCOMPARE(u.controller.outcomeText(), "You're up to date.");
        QCOMPARE(u.shown.size(), 2);
    }

    void theDownloadPageOpensAndTheOutcomeGoes()
    {
        Updates u;
        QSignalSpy dismissed(&u.controller, &UpdateController::outcomeDismissed);
        u.controller.checkNow();
        u.http.answer(feed("2.0", "https://example.org/vanto?from=1.1"));
        u.controller.openDownloadPage();
        // The page opens exactly as the feed names it, query included, and opening it dismisses
        // the outcome once.
        QCOMPARE(u.workspace.opened, QList<QUrl> {QUrl("https://example.org/vanto?from=1.1")});
        QCOMPARE(dismissed.size(), 1);
    }
};

VANTO_TEST_GUILESS_MAIN(UpdateControllerTest)
#include "UpdateControllerTest.moc"
