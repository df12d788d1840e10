#pragma once

#include <QObject>

// Whether the user's session is behind the lock screen.
class SessionLockPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isLocked() const = 0;

Q_SIGNALS:
    // Emitted only on a real change, so lockedChanged(false) is the unlock edge.
    void lockedChanged(bool locked);
};
