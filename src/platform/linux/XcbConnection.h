#pragma once

#include "platform/linux/XcbReply.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <xcb/xcb.h>

class QSocketNotifier;
class XcbSelectionWatch;
struct _GSource;

// A private connection to the X server shared by the xcb adapters, so their
// event selections never disturb Qt's own. Its events are read on the main
// thread in bounded batches and offered to every handler in turn.
class XcbConnection final : public QObject {
    Q_OBJECT
public:
    using EventHandler = std::function<void(const xcb_generic_event_t *)>;

    explicit XcbConnection(QObject *parent = nullptr);
    ~XcbConnection() override;

    bool isValid() const;
    xcb_connection_t *connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    int screenNumber() const { return m_screenNumber; }
    // Whether the window belongs to this process (Qt's connection or ours).
    bool isOwnWindow(xcb_window_t window) const;

    void addEventHandler(QObject *owner, EventHandler handler);
    void flush();
    // The one watch of selection owners the adapters share.
    XcbSelectionWatch &selectionWatch();

Q_SIGNALS:
    void lost();
    // Qt's own connection to the X server broke (the server went away). Comes
    // before Qt's xcb plugin ends the process, which it does as soon as the
    // receivers return unless they end it first.
    void displayClosed();

private:
    struct QueueWatch;

    void watchDisplay();
    void watchQueue();
    bool holdQueuedEvent();
    void drain();
    void drainLater();

    struct Handler {
        QPointer<QObject> owner;
        EventHandler handle;
    };

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    int m_screenNumber = 0;
    QSocketNotifier *m_notifier = nullptr;
    QList<Handler> m_handlers;
    bool m_drainQueued = false;
    std::unique_ptr<XcbSelectionWatch> m_selectionWatch;
    _GSource *m_displayWatch = nullptr;
    _GSource *m_queueWatch = nullptr;
    // An event taken from xcb's queue to learn that it was not empty.
    XcbReply<xcb_generic_event_t> m_held;
};
