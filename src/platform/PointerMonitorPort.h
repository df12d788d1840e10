#pragma once

#include "core/Rect.h"

#include <QObject>

class QWindow;

enum class MouseEventKind { LeftDown, LeftUp, RightDown, RightUp, Moved, LeftDragged };

// The pointer as the island manager watches it. Positions are in global screen
// coordinates (core/Rect.h). Global events are those bound for other
// applications: the pointer is not over an input-taking window of ours. Local
// events are the ones our own windows receive; they are observed, never eaten.
class PointerMonitorPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Events are delivered only between start() and stop(), so nothing costs
    // anything while no island exists.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isStarted() const = 0;

    virtual Point location() const = 0;
    virtual Qt::MouseButtons pressedButtons() const = 0;

Q_SIGNALS:
    void globalEvent(MouseEventKind kind, Point location);
    void localEvent(MouseEventKind kind, Point location, QWindow *window);
};
