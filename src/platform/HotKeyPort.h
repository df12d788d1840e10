#pragma once

#include <QObject>

// One system-wide hot key: the space bar with a set of modifiers.
class HotKeyPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Replaces any registration. False when the system refused the key (another
    // client holds it); nothing is registered then.
    virtual bool registerKey(Qt::KeyboardModifiers modifiers) = 0;
    virtual void unregisterKey() = 0;

Q_SIGNALS:
    void pressed();
};
