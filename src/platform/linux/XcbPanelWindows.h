#pragma once

#include "platform/PanelWindowPort.h"
#include "platform/linux/XcbPanelStacking.h"

#include <xcb/xcb.h>

class XcbConnection;

// Window properties and shapes go over Qt's own connection, so they stay ordered
// with Qt's requests for the same window. Over ours: the compositor watch, the
// stacking and the keyboard focus.
class XcbPanelWindows final : public PanelWindowPort {
    Q_OBJECT
public:
    explicit XcbPanelWindows(XcbConnection &connection, QObject *parent = nullptr);

    void preparePanel(QWindow &window) override;
    void prepareOverlay(QWindow &window) override;
    void setInputRegion(QWindow &window, const QRegion &region) override;
    void setVisibleRegion(QWindow &window, const std::optional<QRegion> &region) override;
    bool hasCompositor() const override { return m_hasCompositor; }
    void takeFocus(QWindow &window) override;
    void giveBackFocus(QWindow &window) override;

private:
    void setDockType(QWindow &window);
    void watchCompositor();
    void setCompositorOwner(xcb_window_t owner);
    xcb_window_t inputFocus() const;

    XcbConnection &m_connection;
    xcb_atom_t m_windowType = XCB_NONE;
    xcb_atom_t m_dockType = XCB_NONE;
    XcbPanelStacking m_stacking;
    xcb_window_t m_focusedPanel = XCB_NONE;
    xcb_window_t m_previousFocus = XCB_NONE;
    bool m_hasCompositor = false;
};
