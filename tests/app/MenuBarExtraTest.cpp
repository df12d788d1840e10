#include "app/MenuBarExtra.h"
#include "RecordingAppServices.h"
#include "app/AppDelegate.h"
#include "fakes/FakeDefaultsStore.h"
#include "shared/SettingsWindowAction.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {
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

private Q_SLOTS:
    void trayShowsTheCapsuleTitledVanto()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, false);
        RecordingAppServices services(settings);
        MenuBarExtra extra(settings, services);
        QCOMPARE(extra.trayIcon().toolTip(), "Vanto");
        QVERIFY(!extra.trayIcon().icon().isNull());
        QCOMPARE(extra.trayIcon().contextMenu(), extra.menu());
    }

    void buttonsReachTheirActions()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, false);
        RecordingAppServices services(settings);
        MenuBarExtra extra(settings, services);
        int opened = 0;
        setSettingsWindowOpener([&opened] { ++opened; });
        item(extra.menu(), "Settings…")->trigger();
        item(extra.menu(), "Check for Updates…")->trigger();
        setSettingsWindowOpener({});
        QCOMPARE(opened, 1);
        QCOMPARE(services.steps, QStringList {"checkForUpdates"});
    }

    // Last: it runs and ends the application's event loop.
    void quitVantoEndsTheAppAfterTheQuitSequence()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, false);
        RecordingAppServices services(settings);
        AppDelegate delegate(settings, store, services);
        delegate.installAsDelegate(*qApp);
        MenuBarExtra extra(settings, services);
        QTimer::singleShot(0, &extra, [&extra] { item(extra.menu(), "Quit Vanto")->trigger(); });

        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(services.steps.first(), "setAccessoryActivationPolicy");
        QCOMPARE(services.steps.mid(services.steps.indexOf("startNotchManager") + 1),
            RecordingAppServices::quitSteps());
        QCOMPARE(store.flushes, 1);
    }
};

QTEST_MAIN(MenuBarExtraTest)
#include "MenuBarExtraTest.moc"
