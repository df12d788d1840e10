/*
 * Records which windows were prepared and each window's latest input region, and ignores visible
 * regions and focus moves. It reports a compositor until the test turns it off, and emits
 * compositorChanged() only on a real change.
 */
#pragma once

#include "platform/PanelWindowPort.h"

#include <QList>
#include <QWindow>

// Window-system extras recorded, not done; transparency works until told not to.
class FakePanelWindows final : public PanelWindowPort {
    Q_OBJECT
public:
    using PanelWindowPort::PanelWindowPort;

    void preparePanel(QWindow &window) override { panels << &window; }
    void prepareOverlay(QWindow &window) override { overlays << &window; }
    // Keyed by window pointer, so a later call for the same window replaces its region.
    void setInputRegion(QWindow &window, const QRegion &region) override { inputRegions[&window] = region; }
    void setVisibleRegion(QWindow &, const std::optional<QRegion> &) override { }
    bool hasCompositor() const override { return m_hasCompositor; }
    void takeFocus(QWindow &) override { }
    void giveBackFocus(QWindow &) override { }

    void setHasCompositor(bool has)
    {
        // Setting the value it already has emits nothing.
        if (has == m_hasCompositor)
            return;
        m_hasCompositor = has;
        Q_EMIT compositorChanged();
    }

    // A window appears once for each prepare call, so repeats show up as duplicates.
    QList<QWindow *> panels;
    QList<QWindow *> overlays;
    QHash<QWindow *, QRegion> inputRegions;

private:
    bool m_hasCompositor = true;
};
