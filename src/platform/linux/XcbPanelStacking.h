#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>
#include <span>
#include <xcb/xcb.h>

class QWindow;
class XcbConnection;

// Keeps panels that bypass the window manager above every window it manages,
// full-screen ones included (a window manager stacks those over its docks),
// yet under the unmanaged windows that lie above them, such as menus and
// screen lockers. Whenever a managed window maps or moves in the stack, each
// shown panel goes just above the topmost managed window. Overlays go there
// too, but under the panels, also when they have just been mapped on top.
class XcbPanelStacking final : public QObject {
    Q_OBJECT
public:
    explicit XcbPanelStacking(XcbConnection &connection, QObject *parent = nullptr);

    void add(QWindow &panel);
    void addOverlay(QWindow &overlay);
    bool contains(xcb_window_t window) const;

private:
    void handleEvent(const xcb_generic_event_t *event);
    void restackLater();
    void restack();
    void raiseAbove(std::span<const xcb_window_t> windows, std::size_t top);
    void lowerOverlays(std::span<const xcb_window_t> windows);
    std::optional<std::size_t> topmostManaged(std::span<const xcb_window_t> windows) const;

    XcbConnection &m_connection;
    QList<QPointer<QWindow>> m_panels;
    QList<QPointer<QWindow>> m_overlays;
    bool m_restackQueued = false;
};
