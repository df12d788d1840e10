#pragma once

#include <QObject>
#include <QRegion>
#include <optional>

class QWindow;

// What an island's window needs from the window system beyond Qt: staying above
// every other window on every desktop, taking clicks only where told, knowing
// whether transparency works, and holding the keyboard only while asked to.
class PanelWindowPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Marks the window as a panel and keeps it above the windows the window
    // manager stacks, full-screen ones included. The window bypasses the
    // window manager (Qt::BypassWindowManagerHint); call after it is created.
    virtual void preparePanel(QWindow &window) = 0;
    // The same for a window laid over a whole screen, kept under the panels so
    // the islands stay on top of it.
    virtual void prepareOverlay(QWindow &window) = 0;
    // The window takes the mouse only inside region (window coordinates); an
    // empty region lets every click through to the windows below.
    virtual void setInputRegion(QWindow &window, const QRegion &region) = 0;
    // The window is drawn only inside region (window coordinates), nothing of
    // it when the region is empty; without a region it is drawn whole.
    virtual void setVisibleRegion(QWindow &window, const std::optional<QRegion> &region) = 0;
    // Without a compositing manager transparent pixels show as black.
    virtual bool hasCompositor() const = 0;
    // Gives the window the keyboard focus, remembering who had it.
    virtual void takeFocus(QWindow &window) = 0;
    // When the window has the keyboard focus, hands it back to whoever had it
    // before takeFocus, or to the window manager's choice when that one is gone.
    virtual void giveBackFocus(QWindow &window) = 0;

Q_SIGNALS:
    void compositorChanged();
};
