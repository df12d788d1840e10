#pragma once

#include "notch/IslandPanel.h"

#include <QWindow>

// An island window in memory. It keeps the rules of the real one that the
// controller relies on: only an accepting panel can become key, and losing key
// status is announced. Header only, without its own meta-object, so the fakes
// library does not depend on the island layer.
class FakeIslandPanel final : public IslandPanel {
public:
    void setFrame(const Rect &value) override
    {
        frame = value;
        ++frameSets;
    }
    void setAcceptsMouse(bool accepts, const Rect &area) override
    {
        acceptsMouse = accepts;
        inputArea = area;
    }
    void setShown(bool value) override { shown = value; }
    bool isKeyWindow() const override { return key; }
    bool isEditingText() const override { return editingText; }
    void makeKey() override
    {
        if (acceptsMouse)
            key = true;
    }
    void giveUpKeyFocus() override { resignKey(); }
    bool isPanelWindow(const QWindow *other) const override { return other == &window; }
    void close() override
    {
        shown = false;
        closed = true;
    }

    // The user clicked into another window.
    void resignKey()
    {
        if (!key)
            return;
        key = false;
        Q_EMIT resignedKey();
    }

    void startModalInteraction() { Q_EMIT modalInteractionStarted(); }
    void finishModalInteraction() { Q_EMIT modalInteractionFinished(); }

    Rect frame;
    int frameSets = 0;
    Rect inputArea;
    bool acceptsMouse = true;
    bool shown = false;
    bool key = false;
    bool editingText = false;
    bool closed = false;
    QWindow window;
};
