#pragma once

#include "core/Rect.h"
#include "notch/IslandPanel.h"

#include <QQuickWindow>
#include <functional>
#include <memory>

class CompactActivityModel;
class NotchViewModel;
class PanelWindowPort;
class QQuickItem;

// The window of one island: frameless, transparent, above other windows, its
// flags set once before it is first shown (a later change would rewrite the
// window's type). Click-through comes from the input region, not from flags.
class NotchPanel final : public IslandPanel {
    Q_OBJECT
public:
    using ContentFactory = std::function<QQuickItem *(QQuickItem *root)>;

    NotchPanel(const Rect &frame, NotchViewModel &island, CompactActivityModel &compact,
        PanelWindowPort &windows, const ContentFactory &makeContent, QObject *parent = nullptr);
    ~NotchPanel() override;

    void setFrame(const Rect &frame) override;
    void setAcceptsMouse(bool accepts, const Rect &inputArea) override;
    void setShown(bool shown) override;
    bool isKeyWindow() const override;
    bool isEditingText() const override;
    void makeKey() override;
    void giveUpKeyFocus() override;
    bool isPanelWindow(const QWindow *window) const override;
    void close() override;

    QQuickWindow &window() { return *m_window; }

private:
    QRect toWindow(const Rect &area) const;
    QRect closedArea() const;
    void updateMask();

    std::unique_ptr<QQuickWindow> m_window;
    NotchViewModel &m_island;
    CompactActivityModel &m_compact;
    PanelWindowPort &m_windows;
    Rect m_frame;
    QRect m_inputArea;
    bool m_accepts = false;
};
