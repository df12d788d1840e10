#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReply.h"

#include <QTest>

class XcbConnectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A reply read on the connection can carry an event into xcb's queue and
    // leave the socket empty; the event is still handled while the loop only
    // polls (as QTRY and nested loops do) and never sleeps.
    void handlesAnEventThatAReplyMovedIntoTheQueue()
    {
        XcbConnection connection;
        QVERIFY(connection.isValid());
        auto *c = connection.connection();
        const xcb_window_t window = xcb_generate_id(c);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, 0, window, connection.root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
            XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        XcbReply<xcb_get_input_focus_reply_t>(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        bool changed = false;
        QObject context;
        connection.addEventHandler(&context, [&](const xcb_generic_event_t *event) {
            changed = changed || (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
        });

        xcb_connection_t *other = xcb_connect(nullptr, nullptr);
        const char value = 'x';
        xcb_change_property(
            other, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 1, &value);
        XcbReply<xcb_get_input_focus_reply_t>(
            xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
        xcb_disconnect(other);
        XcbReply<xcb_get_input_focus_reply_t>(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

        QTRY_VERIFY(changed);
    }
};

VANTO_TEST_MAIN(XcbConnectionTest)
#include "XcbConnectionTest.moc"
