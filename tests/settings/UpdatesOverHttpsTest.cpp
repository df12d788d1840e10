/*
 * Drives UpdateController through NetworkHttpClient against HttpsFixture's local server and checks
 * both outcomes: a newer feed yields an offer, and each bad feed yields the failure text. Each
 * Check configures the client, builds the controller, and starts the check at once. ends() then
 * waits for the check to finish. initTestCase writes the served files before any test runs. The
 * trickling case uses the fake clock to end a transfer that never completes by itself.
 */
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeWorkspace.h"
#include "peers/HttpsFixture.h"
#include "platform/linux/NetworkHttpClient.h"
#include "settings/UpdateController.h"

#include <QFile>
#include <QNetworkProxy>
#include <QTest>

// The update check over the real HTTP client, against a loopback HTTPS server
// that serves good and bad feeds.
class UpdatesOverHttpsTest : public QObject {
    Q_OBJECT

    HttpsFixture https;

    struct Check {
        NetworkHttpClient http;
        FakeClock clock;
        FakeDefaultsStore defaults;
        FakeWorkspace workspace;
        // Held by pointer so the controller can be built in the constructor body, after the client
        // has been given the server's certificate.
        std::unique_ptr<UpdateController> controller;

        Check(const HttpsFixture &server, const QString &path)
        {
            // The certificate must be trusted before checkNow starts the request; otherwise the
            // handshake with the self-signed server would fail and every check would report
            // failure.
            http.addCaCertificates(server.certificate());
            controller = std::make_unique<UpdateController>(
                UpdateController::Ports {http, clock, defaults, workspace}, QUrl(server.base() + path),
                "1.1");
            controller->checkNow();
        }
        bool ends()
        {
            // qWaitFor keeps the event loop running so network replies arrive; it returns false if
            // the controller is still checking after 20000 ms.
            return QTest::qWaitFor([this] { return !controller->isChecking(); }, 20000);
        }
    };

    void serve(const QString &name, const QByteArray &body)
    {
        QFile file(https.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(body);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Requests to the loopback server must not be routed through a proxy taken from the
        // environment.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        QVERIFY(https.start());
        serve("newer.json", "{\"version\": \"1.2\", \"url\": \"https://example.org/download\"}");
        // The valid JSON only starts after maxBodyBytes + 1 bytes of padding, so the client cannot
        // reach it without exceeding its body limit.
        serve("huge.json", QByteArray(HttpClient::maxBodyBytes + 1, ' ') + "{\"version\": \"1.2\"}");
    }

    void aNewerVersionIsOffered()
    {
        Check check(https, "/newer.json");
        QVERIFY(check.ends());
        QVERIFY(check.controller->hasOffer());
        QCOMPARE(check.controller->outcomeText(), "Vanto 1.2 is available. You have 1.1.");
    }

    void badFeedsEndInAFailureMessage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("redirect to plain http") << "/to-http";
        QTest::newRow("huge file") << "/huge.json";
        QTest::newRow("endless body") << "/big";
        QTest::newRow("not found") << "/missing.json";
    }
    void badFeedsEndInAFailureMessage()
    {
        QFETCH(QString, path);
        Check check(https, path);
        QVERIFY(check.ends());
        QVERIFY(!check.controller->hasOffer());
        QVERIFY(check.controller->outcomeText().startsWith("Couldn't check for updates."));
    }

    // A body that trickles in for ever resets any transfer time-out: the
    // check's own time-out ends it, and the connection with it.
    void aTricklingFeedTimesOutAndIsDropped()
    {
        Check check(https, "/slow?feed");
        // Waits until the server has seen the request, so the time-out below hits a transfer that
        // is actually in flight.
        QTRY_COMPARE_WITH_TIMEOUT(https.served("GET /slow?feed"), 1, 20000);
        QVERIFY(check.controller->isChecking());
        // The next line checks at once, so advancing the fake clock by the check's time-out ends
        // the check without the event loop running.
        check.clock.advance(UpdateController::timeout);
        QVERIFY(!check.controller->isChecking());
        QVERIFY(check.controller->outcomeText().startsWith("Couldn't check for updates."));
        // The server logs the abort, which shows the connection was closed along with the check.
        QTRY_COMPARE_WITH_TIMEOUT(https.served("aborted /slow?feed"), 1, 20000);
    }
};

VANTO_TEST_MAIN(UpdatesOverHttpsTest)
#include "UpdatesOverHttpsTest.moc"
