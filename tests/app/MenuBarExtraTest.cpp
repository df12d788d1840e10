/*
 * Tests the tray icon and its menu. It checks the tooltip, icon and context menu, that the icon is
 * made when a tray appears and only once, and that menu items reach the settings opener and the
 * update check. It also checks that a plain click opens the menu, that the icon reads on five
 * panel colours, and the quit path through AppDelegate. Each test builds its own store, settings
 * and RecordingAppServices, while the member tray is shared. The quit test must come last because
 * it runs the application's event loop to its end.
 */
#include "app/MenuBarExtra.h"
#include "RecordingAppServices.h"
#include "app/AppDelegate.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeTrayHost.h"
#include "shared/SettingsWindowAction.h"

#include <cmath>

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QTest>
#include <QTimer>

namespace {

// WCAG's contrast ratio between two colours.
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance: each channel is linearised, then weighted. For example, mid grey 0x80 is
    // 0.502, which becomes ((0.502+0.055)/1.055)^2.4, about 0.216.
    const auto luminance = [](const QColor &c) {
        const auto linear
            = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The ratio adds 0.05 to both sides, so equal colours give 1 and black on white gives
    // (1+0.05)/(0+0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The share of the icon's drawn pixels that stand out from the panel (3:1, the
// least for graphics), once drawn on it.
double shareThatStandsOut(const QIcon &icon, int side, const QColor &panel)
{
    const QImage alone = icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
    QImage onPanel(alone.size(), QImage::Format_ARGB32);
    onPanel.fill(panel);
    // The icon is composited over the panel colour so that half-transparent pixels are judged as
    // blended, the way a panel would show them.
    QPainter(&onPanel).drawImage(0, 0, alone);
    int drawn = 0, standingOut = 0;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            // Pixels under half opacity count as undrawn and are left out of both counts.
            if (qAlpha(alone.pixel(x, y)) < 128)
                continue;
            ++drawn;
            // The bool adds 1 only when the blended pixel reaches 3:1 against the panel.
            standingOut += contrast(onPanel.pixelColor(x, y), panel) >= 3;
        }
    }
    // An icon with no drawn pixels yields 0 rather than dividing by zero, so the 0.25 check fails.
    return drawn ? double(standingOut) / drawn : 0;
}

// Matches the exact text, including the "…" character; nullptr when absent lets tests check that
// an item is missing.
QAction *item(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}
}

class MenuBarExtraTest : public QObject {
    Q_OBJECT

    FakeTrayHost tray;

private Q_SLOTS:
    void trayShowsTheCapsuleTitledVanto()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, false);
        RecordingAppServices services(settings);
        MenuBarExtra extra(settings, services, tray);
        QCOMPARE(extra.trayIcon()->toolTip(), "Vanto");
        QVERIFY(!extra.trayIcon()->icon().isNull());
        QCOMPARE(extra.trayIcon()->contextMenu(), extra.menu());
    }

    // A panel that starts after the app gets the icon then, and only once.
    void theIconIsMadeWhenATrayAppears()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, false);
        RecordingAppServices services(settings);
        // false: no tray exists at start, so no icon may be made yet.
        FakeTrayHost lateTray(false);
        MenuBarExtra extra(settings, services, lateTray);
        QVERIFY(!extra.trayIcon());
        lateTray.appear();
        QSystemTrayIcon *icon = extra.trayIcon();
        QVERIFY(icon);
        QVERIFY(icon->isVisible());
        // A second appearance must not make another icon; the same pointer is kept.
        lateTray.appear();
        QCOMPARE(extra.trayIcon(), icon);
    }

    void buttonsReachTheirActions()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, false);
        RecordingAppServices services(settings);
        // The fourth argument true offers the update check item.
        MenuBarExtra extra(settings, services, tray, true);
        int opened = 0;
        setSettingsWindowOpener([&opened] { ++opened; });
        item(extra.menu(), "Settings…")->trigger();
        item(extra.menu(), "Check for Updates…")->trigger();
        // Cleared so later code never calls a lambda that captures this test's local counter.
        setSettingsWindowOpener({});
        QCOMPARE(opened, 1);
        // The update item reaches the services as exactly one "checkForUpdates" step.
        QCOMPARE(services.steps, QStringList {"checkForUpdates"});
    }

    void updateCheckOnlyWhenOffered()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, false);
        RecordingAppServices services(settings);
        // One settings and services pair is reused; each MenuBarExtra is destroyed at the end of
        // its iteration.
        for (bool offered : {false, true}) {
            MenuBarExtra extra(settings, services, tray, offered);
            QCOMPARE(item(extra.menu(), "Check for Updates…") != nullptr, offered);
            QVERIFY(item(extra.menu(), "Settings…"));
        }
    }

    // As on a menu bar, a plain click on the icon opens the menu.
    void clickOnTheIconOpensTheMenu()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, false);
        RecordingAppServices services(settings);
        MenuBarExtra extra(settings, services, tray);
        Q_EMIT extra.trayIcon()->activated(QSystemTrayIcon::MiddleClick);
        // A middle click must not open the menu; Trigger, the plain click, does, and QTRY waits
        // for it to show.
        QVERIFY(!extra.menu()->isVisible());
        Q_EMIT extra.trayIcon()->activated(QSystemTrayIcon::Trigger);
        QTRY_VERIFY(extra.menu()->isVisible());
        // Hidden so an open menu does not carry over into the next test.
        extra.menu()->hide();
    }

    void iconReadsOnDarkAndLightPanels_data()
    {
        QTest::addColumn<QColor>("panel");
        QTest::newRow("black") << QColor(Qt::black);
        QTest::newRow("dark grey") << QColor(0x2e, 0x34, 0x40);
        QTest::newRow("mid grey") << QColor(0x80, 0x80, 0x80);
        QTest::newRow("light grey") << QColor(0xef, 0xf0, 0xf1);
        QTest::newRow("white") << QColor(Qt::white);
    }

    void iconReadsOnDarkAndLightPanels()
    {
        QFETCH(QColor, panel);
        FakeDefaultsStore store;
        AppSettings settings(store, false);
        RecordingAppServices services(settings);
        MenuBarExtra extra(settings, services, tray);
        for (int side : {16, 22, 32, 64}) {
            const double share = shareThatStandsOut(extra.trayIcon()->icon(), side, panel);
            // At every size at least a quarter of the drawn pixels must reach 3:1 on this panel.
            QVERIFY2(share >= 0.25, qPrintable(QStringLiteral("%1 px: %2").arg(side).arg(share)));
        }
    }

    // Last: it runs and ends the application's event loop.
    void quitVantoEndsTheAppAfterTheQuitSequence()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, false);
        RecordingAppServices services(settings);
        AppDelegate delegate(store, services);
        delegate.installAsDelegate(*qApp);
        MenuBarExtra extra(settings, services, tray);
        // A zero-delay single shot fires only once exec() below has started the loop, so Quit is
        // triggered inside the running loop.
        QTimer::singleShot(0, &extra, [&extra] { item(extra.menu(), "Quit Vanto")->trigger(); });

        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(services.steps.first(), "setAccessoryActivationPolicy");
        // Everything after startNotchManager must be exactly the quit sequence, with no other step
        // in between.
        QCOMPARE(services.steps.mid(services.steps.indexOf("startNotchManager") + 1),
            RecordingAppServices::quitSteps());
        // Quitting flushes the defaults store exactly once.
        QCOMPARE(store.flushes, 1);
    }
};

VANTO_TEST_MAIN(MenuBarExtraTest)
#include "MenuBarExtraTest.moc"
