#pragma once

#include "platform/PanelWindowPort.h"

#include <xcb/xcb.h>

class XcbConnection;

// Window properties and shapes go over Qt's own connection, so they stay ordered
// with Qt's requests for the same window; the compositor is watched over ours.
class XcbPanelWindows final : public PanelWindowPort {
    Q_OBJECT
public:
    explicit XcbPanelWindows(XcbConnection &watch, QObject *parent = nullptr);

    void preparePanel(QWindow &window) override;
    void setInputRegion(QWindow &window, const QRegion &region) override;
    bool hasCompositor() const override { return m_hasCompositor; }
    void rememberFocus() override;
    void restoreFocus() override;

private:
    void watchCompositor();
    void readCompositor();
    xcb_atom_t atom(const char *name) const;

    XcbConnection &m_watch;
    xcb_atom_t m_compositorSelection = XCB_NONE;
    uint8_t m_xfixesEvent = 0;
    xcb_window_t m_watchWindow = XCB_NONE;
    xcb_window_t m_previousFocus = XCB_NONE;
    bool m_hasCompositor = false;
};
