/*
 * Tests the QML views over UpdateController: the About settings view loaded alone into a window,
 * and the separate outcome window that appears when the user asks for a check. AboutSection builds
 * an Updates fixture first and hands its controller to the QML component as its updates property.
 * The view's controls therefore drive the same fakes the tests then inspect.
 */
#include "UpdatesFixture.h"
#include "fakes/QuickItems.h"
#include "platform/WindowActivationPort.h"
#include "settings/UpdateOutcomeWindow.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

using UpdatesFixture::feed;
using UpdatesFixture::Updates;

namespace {

// The About section in a window of its own.
struct AboutSection {
    // Members are destroyed in reverse order, so the QML root goes before the window and engine,
    // and the controller it points at outlives them all.
    Updates updates;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;

    explicit AboutSection(const QUrl &feedUrl = UpdatesFixture::feedUrl, const QString &version = "0.1.0")
        : updates(feedUrl, version)
    {
        // Lets the component's imports resolve from the resources.
        engine.addImportPath("qrc:/");
        QQmlComponent component(&engine, QUrl("qrc:/Vanto/Settings/qml/AboutSettingsView.qml"));
        root.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{"updates", QVariant::fromValue(&updates.controller)}})));
        // A component that fails to load stops the run with its own error text.
        if (!root)
            qFatal("%s", qPrintable(component.errorString()));
        // The root is placed in the window with a fixed width, so its controls have sizes and
        // positions to click.
        root->setParentItem(window.contentItem());
        root->setWidth(500);
        window.resize(500, 300);
        window.show();
    }

    QQuickItem *item(const QString &name) { return findItem(root.get(), name); }
    QString text(const QString &name) { return item(name)->property("text").toString(); }
    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        QTest::mouseClick(&window, Qt::LeftButton, {},
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
};

struct ActivationLog final : WindowActivationPort {
    void activate(QWindow &window) override { windows << &window; }
    QList<QWindow *> windows;
};

QQuickItem *windowItem(UpdateOutcomeWindow &outcome, const QString &name)
{
    return findItem(outcome.window()->contentItem(), name);
}

}

class UpdateViewsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aboutShowsTheVersionOfTheBuild_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("shown");
        QTest::newRow("named") << "0.1.0"
                               << "Version 0.1.0";
        // An empty build version is shown as 1.0, as AppVersion::shown gives.
        QTest::newRow("none") << ""
                              << "Version 1.0";
    }
    void aboutShowsTheVersionOfTheBuild()
    {
        QFETCH(QString, version);
        QFETCH(QString, shown);
        AboutSection about(UpdatesFixture::feedUrl, version);
        QCOMPARE(about.text("version"), shown);
        QCOMPARE(about.text("title"), "Vanto: Island for Linux");
    }

    void withoutAFeedAboutOffersNoCheck()
    {
        // Without a feed URL the view hides both the check button and the switch.
        AboutSection about {QUrl()};
        QVERIFY(!about.item("checkNow")->isVisible());
        QVERIFY(!about.item("checksAutomatically")->isVisible());
    }

    void aboutChecksNowAndSwitchesAutomaticChecks()
    {
        AboutSection about;
        QVERIFY(about.item("checkNow")->isVisible());
        QVERIFY(about.item("checksAutomatically")->property("checked").toBool());
        // The click sends one request, and the button stays disabled until the answer arrives.
        about.click("checkNow");
        QCOMPARE(about.updates.http.pendingCount(), 1);
        QTRY_VERIFY(!about.item("checkNow")->isEnabled());
        about.updates.http.answer(feed("0.1"));
        QVERIFY(about.item("checkNow")->isEnabled());

        // Clicking the switch turns automatic checks off and stores that in the updater's
        // defaults.
        about.click("checksAutomaticallySwitch");
        QVERIFY(!about.updates.controller.checksAutomatically());
        QCOMPARE(about.updates.defaults.value(UpdateController::automaticChecksKey), QJsonValue(false));
    }

    // The user's check shows at once and then its outcome; an offer leads to its page.
    void theOutcomeWindowShowsTheCheckAndItsOffer()
    {
        Updates u;
        ActivationLog activation;
        UpdateOutcomeWindow outcome(u.controller, activation);
        // No window exists before the first check; asking builds it, shows it and activates it
        // once.
        QVERIFY(!outcome.window());
        u.controller.checkNow();
        QVERIFY(outcome.window()->isVisible());
        QCOMPARE(activation.windows, QList<QWindow *> {outcome.window()});
        QCOMPARE(windowItem(outcome, "outcome")->property("text").toString(), "Checking for updates…");
        QVERIFY(!windowItem(outcome, "download")->isVisible());

        // A newer version shows the download button and a Later dismiss; invoking download opens
        // the page and hides the window.
        u.http.answer(feed("1.2"));
        QCOMPARE(windowItem(outcome, "outcome")->property("text").toString(),
            "Vanto 1.2 is available. You have 1.1.");
        QVERIFY(windowItem(outcome, "download")->isVisible());
        QCOMPARE(windowItem(outcome, "dismiss")->property("text").toString(), "Later");
        QMetaObject::invokeMethod(windowItem(outcome, "download"), "clicked");
        QCOMPARE(u.workspace.opened, QList<QUrl> {QUrl("https://example.org/download")});
        QVERIFY(!outcome.window()->isVisible());

        // A second check shows the same window again; up to date, it offers only OK, which hides
        // it.
        u.controller.checkNow();
        u.http.answer(feed("1.1"));
        QVERIFY(outcome.window()->isVisible());
        QCOMPARE(windowItem(outcome, "outcome")->property("text").toString(), "You're up to date.");
        QCOMPARE(windowItem(outcome, "dismiss")->property("text").toString(), "OK");
        QMetaObject::invokeMethod(windowItem(outcome, "dismiss"), "clicked");
        QVERIFY(!outcome.window()->isVisible());
    }
};

VANTO_TEST_MAIN(UpdateViewsTest)
#include "UpdateViewsTest.moc"
