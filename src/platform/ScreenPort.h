#pragma once

#include "platform/ScreenInfo.h"

#include <QList>
#include <QObject>

// The system's screen list, the screen that holds the menu bar (primary) first.
class ScreenPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QList<ScreenInfo> screens() const = 0;
    // False where the platform cannot tell a camera notch (X11): no screen then
    // reports safe-area or auxiliary-area information.
    virtual bool reportsNotches() const = 0;

Q_SIGNALS:
    void changed();
};
