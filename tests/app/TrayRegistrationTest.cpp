#include "RecordingAppServices.h"
#include "app/MenuBarExtra.h"
#include "fakes/FakeDefaultsStore.h"
#include "peers/FakeSniWatcher.h"
#include "platform/linux/DesktopTrayHost.h"
#include "platform/linux/XcbConnection.h"
#include "shared/AppSettings.h"

#include <QDBusConnection>
#include <QTest>

// The real tray icon against a panel's D-Bus tray that starts after the app,
// the usual order at login. Qt picks the D-Bus tray or the XEmbed one once per
// process, so each run of this test is a process of its own.
class TrayRegistrationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theIconRegistersWithATrayThatStartsLater()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, false);
        RecordingAppServices services(settings);
        XcbConnection x11;
        DesktopTrayHost trayHost(QDBusConnection::sessionBus(), x11);
        MenuBarExtra extra(settings, services, trayHost);
        QTest::qWait(0);
        QVERIFY(!extra.trayIcon());

        FakeSniWatcher panel;
        QVERIFY(panel.start());
        QTRY_COMPARE_WITH_TIMEOUT(panel.ownItems().size(), 1, 20000);

        // A panel that restarts gets the icon again.
        panel.stop();
        QVERIFY(panel.start());
        QTRY_COMPARE_WITH_TIMEOUT(panel.ownItems().size(), 1, 20000);
    }
};

VANTO_TEST_MAIN(TrayRegistrationTest)
#include "TrayRegistrationTest.moc"
