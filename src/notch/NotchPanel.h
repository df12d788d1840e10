#pragma once

#include "core/Rect.h"
#include "notch/IslandPanel.h"

#include <QPointer>
#include <QQuickWindow>
#include <functional>
#include <memory>

class NotchDrawnOutline;
class PanelWindowPort;
class QQuickItem;

// The window of one island: frameless, transparent, kept above other windows
// by bypassing the window manager, its flags set once before it is first shown
// (a later change would rewrite the window's type). Click-through comes from
// the input region, not from flags. A click takes the keyboard only into a
// text field.
class NotchPanel final : public IslandPanel {
    Q_OBJECT
public:
    using ContentFactory = std::function<QQuickItem *(QQuickItem *root)>;

    NotchPanel(const Rect &frame, PanelWindowPort &windows, const ContentFactory &makeContent,
        QObject *parent = nullptr);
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect toWindow(const Rect &area) const;
    void updateShapeLater();
    void shapeBeforeFrame();
    void shapeAfterFrame();
    QRect updateShape();
    QRegion popupRegion() const;
    bool isDrawnReveal(const QRegion &exposed);
    QQuickItem *focusTarget() const;
    void clearFocusTarget();
    void takeKeyForTextField();

    std::unique_ptr<QQuickWindow> m_window;
    PanelWindowPort &m_windows;
    NotchDrawnOutline *m_outline;
    // The view; its tooltips show on the content item beside it but go with it.
    QPointer<QQuickItem> m_content;
    Rect m_frame;
    QRect m_inputArea;
    QRegion m_shape;
    QRegion m_popups;
    QRect m_revealedByShape;
    bool m_accepts = false;
    bool m_shaped = false;
    bool m_shapeQueued = false;
};
