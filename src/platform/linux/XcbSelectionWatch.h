#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

class XcbConnection;

// Follows who owns X selections, through XFixes on one private window. A
// burst of changes costs one call per selection and event-loop turn, with the
// last owner seen: a client changing owners in a flood cannot keep the main
// thread busy.
class XcbSelectionWatch final : public QObject {
    Q_OBJECT
public:
    // The new owner, XCB_NONE when the selection has none.
    using OwnerChanged = std::function<void(xcb_window_t owner)>;

    explicit XcbSelectionWatch(XcbConnection &connection, QObject *parent = nullptr);
    ~XcbSelectionWatch() override;

    bool isValid() const { return m_window != XCB_NONE; }
    // Returns the selection's owner now; changed runs for later changes while
    // context lives.
    xcb_window_t watch(xcb_atom_t selection, QObject *context, OwnerChanged changed);

private:
    struct Watcher {
        xcb_atom_t selection = XCB_NONE;
        QPointer<QObject> context;
        OwnerChanged changed;
        std::optional<xcb_window_t> newOwner;
    };

    void handleEvent(const xcb_generic_event_t *event);
    void report();

    XcbConnection &m_connection;
    quint8 m_xfixesEvent = 0;
    xcb_window_t m_window = XCB_NONE;
    std::vector<Watcher> m_watchers;
    bool m_reportQueued = false;
};
