/*
 * Runs XcbPanelWindows against a real display, with OtherClient acting as a separate program on
 * its own raw xcb connection. OtherClient maps, stacks, focuses and destroys windows, then reads
 * back what the server reports. showPanel hands each panel to preparePanel before the panel is
 * shown. The tests then watch the stacking order, the compositor selection and keyboard focus from
 * the other client's side. The last test goes through NotchPanel with QML content: a click on a
 * button must leave the keyboard where it was, and a click on a text field must take it.
 */
#include "platform/linux/XcbPanelWindows.h"
#include "XTestInput.h"
#include "notch/NotchPanel.h"
#include "platform/linux/XcbAtoms.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReply.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRasterWindow>
#include <QSignalSpy>
#include <QTest>

namespace {

// Another client on the test display: its windows, the stacking order and the
// keyboard focus as the server sees them.
class OtherClient {
public:
    OtherClient() : m_c(xcb_connect(nullptr, nullptr))
    {
        // Uses the first screen in the setup; every window made later is a child of its root.
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~OtherClient() { xcb_disconnect(m_c); }

    // A screen-sized window on top, or just under below. Unmanaged windows
    // stand for menus and screen lockers.
    xcb_window_t map(bool unmanaged = false, xcb_window_t below = XCB_NONE)
    {
        const xcb_window_t window = xcb_generate_id(m_c);
        // The only value sent with XCB_CW_OVERRIDE_REDIRECT; true keeps the window manager from
        // managing the window.
        const uint32_t overrideRedirect = unmanaged;
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 1920, 1080, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        if (below != XCB_NONE) {
            // Stacking below a sibling puts the new window directly under that sibling instead of
            // on top of the stack.
            const uint32_t underSibling[] = {below, XCB_STACK_MODE_BELOW};
            xcb_configure_window(
                m_c, window, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, underSibling);
        }
        xcb_map_window(m_c, window);
        sync();
        return window;
    }

    void destroy(xcb_window_t window)
    {
        xcb_destroy_window(m_c, window);
        sync();
    }

    void focus(xcb_window_t window)
    {
        xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        sync();
    }

    xcb_window_t focus() const
    {
        // Asks the server which window holds the input focus; a failed reply reads as XCB_NONE.
        const XcbReply<xcb_get_input_focus_reply_t> reply(
            xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
        return reply ? reply->focus : XCB_NONE;
    }

    // Bottom first.
    QList<xcb_window_t> stack() const
    {
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_root), nullptr));
        // The query tree lists the root's children in stacking order, so a higher index means
        // higher on screen.
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        return QList<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get()));
    }

    bool isAbove(xcb_window_t upper, xcb_window_t lower) const
    {
        const QList<xcb_window_t> windows = stack();
        // indexOf gives -1 for a window that is not in the stack, so an absent upper window never
        // counts as above.
        return windows.indexOf(upper) > windows.indexOf(lower);
    }

    // Owning the compositor's selection is all it takes to look like one.
    xcb_window_t pretendCompositor()
    {
        const xcb_window_t window = map(true);
        // The owner is an unmanaged window, so destroying it unmaps it and also drops the
        // selection.
        xcb_set_selection_owner(m_c, window, internAtoms(m_c, {"_NET_WM_CM_S0"})[0], XCB_CURRENT_TIME);
        sync();
        return window;
    }

private:
    void sync() const
    {
        // A round trip: the reply only comes back after the server has handled every request sent
        // before it, so each action has taken effect when its method returns.
        XcbReply<xcb_get_input_focus_reply_t>(
            xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }

    // Opened in the constructor and closed in the destructor.
    xcb_connection_t *m_c;
    xcb_window_t m_root = XCB_NONE;
};

// On X11 a QWindow's winId is its X window id.
xcb_window_t id(const QWindow &window)
{
    return xcb_window_t(window.winId());
}

// A button and a text field on an island that fills the panel.
const char *panelContent = R"(
import QtQuick
Item {
    property QtObject drawnOutline
    property int taps: 0
    width: 400
    height: 100
    Binding { when: drawnOutline; target: drawnOutline; property: "width"; value: 400 }
    Binding { when: drawnOutline; target: drawnOutline; property: "height"; value: 100 }
    Rectangle { width: 100; height: 40; TapHandler { onTapped: taps++ } }
    TextInput { x: 200; width: 100; height: 40; text: "search" }
}
)";

}

class XcbPanelWindowsTest : public QObject {
    Q_OBJECT

    XcbConnection m_connection;
    // Built from m_connection, which is declared before it and so is constructed first.
    XcbPanelWindows m_windows {m_connection};
    OtherClient m_other;

    // An island window at the top left, shown and prepared as a panel.
    void showPanel(QWindow &panel)
    {
        panel.setFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
        panel.setGeometry(0, 0, 400, 100);
        // create() makes the native window, so preparePanel gets a window that exists but has not
        // been shown yet.
        panel.create();
        m_windows.preparePanel(panel);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_connection.isValid()); }

    void staysAboveManagedWindowsButUnderUnmanagedOnes()
    {
        QRasterWindow panel;
        showPanel(panel);
        const xcb_window_t normal = m_other.map();
        // The normal window is mapped after the panel, yet the panel must end up above it.
        QTRY_VERIFY(m_other.isAbove(id(panel), normal));

        const xcb_window_t locker = m_other.map(true);
        // A managed window placed directly under the unmanaged one starts out above the panel. The
        // panel has to rise over it again while staying under the unmanaged window.
        const xcb_window_t later = m_other.map(false, locker);
        QTRY_VERIFY(m_other.isAbove(id(panel), later));
        QVERIFY(m_other.isAbove(locker, id(panel)));

        // Destroyed from the top down, the reverse of the order they were mapped.
        m_other.destroy(later);
        m_other.destroy(locker);
        m_other.destroy(normal);
    }

    void followsTheCompositorLive()
    {
        QSignalSpy changed(&m_windows, &PanelWindowPort::compositorChanged);
        // No one owns the compositor selection at the start, so the first change is the compositor
        // appearing.
        QVERIFY(!m_windows.hasCompositor());
        const xcb_window_t compositor = m_other.pretendCompositor();
        QTRY_VERIFY(m_windows.hasCompositor());
        m_other.destroy(compositor);
        QTRY_VERIFY(!m_windows.hasCompositor());
        // One signal when the selection gained an owner and one when the owner window went away.
        QCOMPARE(changed.count(), 2);
    }

    void givesTheKeyboardBack_data()
    {
        QTest::addColumn<bool>("typingWindowGone");
        QTest::addColumn<bool>("userMovedOn");

        QTest::newRow("to the window that had it") << false << false;
        QTest::newRow("to the window manager's choice when that one is gone") << true << false;
        // Expected focus afterwards: the window that had the keyboard;
        // XCB_INPUT_FOCUS_POINTER_ROOT when that window was destroyed; or the window the user
        // focused in between.
        QTest::newRow("not when the user already moved it elsewhere") << false << true;
    }

    void givesTheKeyboardBack()
    {
        QFETCH(bool, typingWindowGone);
        QFETCH(bool, userMovedOn);
        QRasterWindow panel;
        showPanel(panel);
        const xcb_window_t typing = m_other.map();
        m_other.focus(typing);

        // The typing window holds focus when the panel takes it, so that is the window to give it
        // back to.
        m_windows.takeFocus(panel);
        QTRY_COMPARE(m_other.focus(), id(panel));
        QTRY_VERIFY(panel.isActive());
        // Mapped in every row so the cleanup is the same; it only receives focus in the row where
        // the user moved on.
        const xcb_window_t elsewhere = m_other.map();
        if (userMovedOn)
            m_other.focus(elsewhere);
        if (typingWindowGone)
            m_other.destroy(typing);
        m_windows.giveBackFocus(panel);

        const xcb_window_t expected = userMovedOn ? elsewhere
            : typingWindowGone                    ? xcb_window_t(XCB_INPUT_FOCUS_POINTER_ROOT)
                                                  : typing;
        QTRY_COMPARE(m_other.focus(), expected);
        m_other.destroy(elsewhere);
        if (!typingWindowGone)
            m_other.destroy(typing);
    }

    // Only a text field takes the keyboard on a click.
    void islandTakesTheKeyboardOnlyForATextField()
    {
        const xcb_window_t typing = m_other.map();
        m_other.focus(typing);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(panelContent, QUrl());
        QQuickItem *content = nullptr;
        // The factory creates the QML content and parents it to the panel's root item. content is
        // kept so the tap count can be read back.
        NotchPanel panel({0, 980, 400, 100}, m_windows, [&](QQuickItem *root) {
            content = qobject_cast<QQuickItem *>(component.create());
            content->setParentItem(root);
            return content;
        });
        panel.setShown(true);
        panel.setAcceptsMouse(true, {0, 980, 400, 100});
        QVERIFY(QTest::qWaitForWindowExposed(&panel.window()));

        // With y counted up from the screen bottom, the panel's band from 980 to 1080 is the top
        // 100 pixels of the screen. So (50, 20) lands on the button, and (250, 20) later lands on
        // the text field.
        QVERIFY(xtestInput({"move", "50", "20", "click", "1"}));
        QTRY_COMPARE(content->property("taps").toInt(), 1);
        // The tap was counted, yet focus stayed with the typing window.
        QCOMPARE(m_other.focus(), typing);
        QVERIFY(!panel.isKeyWindow());

        QVERIFY(xtestInput({"move", "250", "20", "click", "1"}));
        QTRY_COMPARE(m_other.focus(), id(panel.window()));
        QTRY_VERIFY(panel.isKeyWindow() && panel.isEditingText());

        // Giving up key focus returns the keyboard to the window that had it before the click.
        panel.giveUpKeyFocus();
        QTRY_COMPARE(m_other.focus(), typing);
        m_other.destroy(typing);
    }
};

VANTO_TEST_MAIN(XcbPanelWindowsTest)
#include "XcbPanelWindowsTest.moc"
