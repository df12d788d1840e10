/*
 * Checks that the tray host notices either kind of tray showing up after the host was made and
 * going away again, with appeared emitted once for each appearance.
 */
#include "platform/linux/DesktopTrayHost.h"
#include "peers/FakeSniWatcher.h"
#include "platform/linux/XcbAtoms.h"
#include "platform/linux/XcbConnection.h"

#include <QSignalSpy>
#include <QTest>

// The tray's two kinds, each appearing after the app: a StatusNotifierWatcher
// that counts only once a host registers with it, and an XEmbed tray window.
class DesktopTrayHostTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aWatcherCountsOnceItHasAHost()
    {
        XcbConnection x11;
        DesktopTrayHost tray(QDBusConnection::sessionBus(), x11);
        QSignalSpy appeared(&tray, &TrayHostPort::appeared);
        QTest::qWait(0);
        QVERIFY(!tray.isPresent());

        FakeSniWatcher panel;
        QVERIFY(panel.start(false));
        // Only a registered host makes the watcher count.
        panel.registerHost();
        QTRY_VERIFY_WITH_TIMEOUT(tray.isPresent(), 20000);
        QCOMPARE(appeared.size(), 1);

        panel.stop();
        QTRY_VERIFY_WITH_TIMEOUT(!tray.isPresent(), 20000);
        QVERIFY(panel.start());
        QTRY_VERIFY_WITH_TIMEOUT(tray.isPresent(), 20000);
        // The restarted watcher counts again, and appeared fires a second time.
        QCOMPARE(appeared.size(), 2);
    }

    void anXembedTrayCounts()
    {
        XcbConnection x11;
        DesktopTrayHost tray(QDBusConnection::sessionBus(), x11);
        QSignalSpy appeared(&tray, &TrayHostPort::appeared);
        QVERIFY(!tray.isPresent());

        // Another client takes the screen's tray selection, as a panel does.
        xcb_connection_t *panel = xcb_connect(nullptr, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(panel)).data->root;
        const xcb_window_t window = xcb_generate_id(panel);
        // A 1×1 input-only window is enough to own a selection.
        xcb_create_window(panel, 0, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
            XCB_COPY_FROM_PARENT, 0, nullptr);
        const char *const names[] = {"_NET_SYSTEM_TRAY_S0"};
        // Owning the _NET_SYSTEM_TRAY_S0 selection is what the host sees as an XEmbed tray.
        xcb_set_selection_owner(panel, window, internAtoms(panel, names)[0], XCB_CURRENT_TIME);
        xcb_flush(panel);
        QTRY_VERIFY_WITH_TIMEOUT(tray.isPresent(), 20000);
        QCOMPARE(appeared.size(), 1);

        // Disconnecting destroys the window and frees the selection, which the host sees as the
        // tray going away.
        xcb_disconnect(panel);
        QTRY_VERIFY_WITH_TIMEOUT(!tray.isPresent(), 20000);
    }
};

VANTO_TEST_GUILESS_MAIN(DesktopTrayHostTest)
#include "DesktopTrayHostTest.moc"
