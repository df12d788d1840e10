#pragma once

#include "platform/WindowActivationPort.h"

#include <QObject>
#include <QPointer>
#include <xcb/xcb.h>

class QWindow;
class XcbConnection;

// Asks the window manager to activate a window the way a pager or taskbar
// does (_NET_ACTIVE_WINDOW, source 2), with the time of the user's last click
// anywhere on the display, so focus-stealing prevention does not stop a window
// the user just asked for. A window not yet mapped is activated once it shows.
class XcbWindowActivation final : public QObject, public WindowActivationPort {
    Q_OBJECT
public:
    explicit XcbWindowActivation(XcbConnection &connection, QObject *parent = nullptr);

    void activate(QWindow &window) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void noteUserTime(const xcb_generic_event_t *event);
    void sendActivation(QWindow &window);

    XcbConnection &m_connection;
    xcb_atom_t m_activeWindow = XCB_NONE;
    quint8 m_xinputOpcode = 0;
    xcb_timestamp_t m_userTime = XCB_CURRENT_TIME;
    QPointer<QWindow> m_pending;
};
