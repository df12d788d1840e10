#pragma once

#include "platform/PointerMonitorPort.h"

#include <QList>
#include <QPointF>
#include <xcb/xcb.h>

class XcbConnection;

// Global pointer events from XInput 2.2 raw events on the root window: they keep
// arriving while another client grabs the pointer, as during a drag. Raw events
// carry no position, so each event-loop turn's batch is read with one pointer
// query. Local events come from Qt's own delivery to our windows.
class XcbPointerMonitor final : public PointerMonitorPort {
    Q_OBJECT
public:
    explicit XcbPointerMonitor(XcbConnection &connection, QObject *parent = nullptr);
    ~XcbPointerMonitor() override;

    void start() override;
    void stop() override;
    bool isStarted() const override { return m_started; }
    Point location() const override;
    Qt::MouseButtons pressedButtons() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct PointerState {
        QPointF position;
        Qt::MouseButtons buttons;
        xcb_window_t child = XCB_NONE;
        bool valid = false;
    };

    bool selectRawEvents(bool on);
    void handleEvent(const xcb_generic_event_t *event);
    void queue(MouseEventKind kind);
    void deliverBatch();
    PointerState queryPointer() const;
    void readButtonMapping();
    int logicalButton(quint32 physical) const;

    XcbConnection &m_connection;
    quint8 m_xinputOpcode = 0;
    bool m_started = false;
    bool m_leftHeld = false;
    bool m_batchScheduled = false;
    QList<MouseEventKind> m_batch;
    QList<quint8> m_buttonMap;
};
