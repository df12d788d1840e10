#pragma once

#include "core/Rect.h"

#include <QObject>

class QWindow;

// The window of one island, as its controller drives it. It stays on screen for
// the island's whole life (only its content opens and closes), never activates
// the application, and is click-through unless told to accept the mouse. It
// becomes key only when told to or when a text field in it is clicked.
class IslandPanel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void setFrame(const Rect &frame) = 0;
    // While accepting, the mouse is taken only inside inputArea (global
    // coordinates); everything else, and the whole panel otherwise, lets clicks
    // through to the windows below. Only an accepting panel may become key.
    virtual void setAcceptsMouse(bool accepts, const Rect &inputArea) = 0;
    // Shown: ordered front without activating the application.
    virtual void setShown(bool shown) = 0;

    virtual bool isKeyWindow() const = 0;
    // A text field in the panel has the keyboard focus and is being edited.
    virtual bool isEditingText() const = 0;
    // Takes the keyboard focus, remembering who had it.
    virtual void makeKey() = 0;
    // When the panel has the keyboard focus, however it got it, hands it back
    // to whoever had it before, staying visible.
    virtual void giveUpKeyFocus() = 0;

    virtual bool isPanelWindow(const QWindow *window) const = 0;
    // Orders the panel out for good and releases its content.
    virtual void close() = 0;

Q_SIGNALS:
    // Key status was lost, by giveUpKeyFocus() or by the user clicking elsewhere.
    void resignedKey();
    // A context menu opened or a drag started from the island's content, and
    // their ends; the island stays open in between, like under a held button.
    void modalInteractionStarted();
    void modalInteractionFinished();
};
