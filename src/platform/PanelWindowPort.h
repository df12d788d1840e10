#pragma once

#include <QObject>
#include <QRegion>

class QWindow;

// What an island's window needs from the window system beyond Qt: staying above
// other windows on every desktop, taking clicks only where told, knowing whether
// transparency works, and giving the keyboard focus back when done with it.
class PanelWindowPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Marks the window as a panel kept above others, on every desktop and out of
    // task bars. Call after the window is created and before it is first shown.
    virtual void preparePanel(QWindow &window) = 0;
    // The window takes the mouse only inside region (window coordinates); an
    // empty region lets every click through to the windows below.
    virtual void setInputRegion(QWindow &window, const QRegion &region) = 0;
    // Without a compositing manager transparent pixels show as black.
    virtual bool hasCompositor() const = 0;
    // Remembers the window that has the keyboard focus now, and gives it back.
    virtual void rememberFocus() = 0;
    virtual void restoreFocus() = 0;

Q_SIGNALS:
    void compositorChanged();
};
