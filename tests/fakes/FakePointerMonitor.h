/*
 * A pointer whose position and buttons the test sets. sendGlobal and sendLocal always move the
 * pointer, but they emit their events only between start() and stop().
 */
#pragma once

#include "platform/PointerMonitorPort.h"

// A pointer the test moves by hand; events go out only while started.
class FakePointerMonitor final : public PointerMonitorPort {
    Q_OBJECT
public:
    using PointerMonitorPort::PointerMonitorPort;

    void start() override
    {
        m_started = true;
        // Counts every start, including repeated ones while it is already started.
        ++starts;
    }
    void stop() override { m_started = false; }
    bool isStarted() const override { return m_started; }
    Point location() const override { return m_location; }
    Qt::MouseButtons pressedButtons() const override { return m_buttons; }

    void setLocation(Point location) { m_location = location; }
    void setPressedButtons(Qt::MouseButtons buttons) { m_buttons = buttons; }

    void sendGlobal(MouseEventKind kind, Point location)
    {
        // The location updates even while stopped, so location() reflects the last send.
        m_location = location;
        if (m_started)
            Q_EMIT globalEvent(kind, location);
    }
    void sendLocal(MouseEventKind kind, Point location, QWindow *window = nullptr)
    {
        m_location = location;
        if (m_started)
            Q_EMIT localEvent(kind, location, window);
    }

    int starts = 0;

private:
    bool m_started = false;
    Point m_location;
    // A default-constructed flag set, meaning no buttons are pressed.
    Qt::MouseButtons m_buttons;
};
