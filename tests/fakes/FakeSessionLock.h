/*
 * A session lock the test toggles, starting unlocked. lockedChanged carries the new state and
 * fires only when the state actually changes.
 */
#pragma once

#include "platform/SessionLockPort.h"

class FakeSessionLock final : public SessionLockPort {
    Q_OBJECT
public:
    using SessionLockPort::SessionLockPort;

    bool isLocked() const override { return m_locked; }
    void setLocked(bool locked)
    {
        if (m_locked == locked)
            return;
        m_locked = locked;
        Q_EMIT lockedChanged(locked);
    }

private:
    bool m_locked = false;
};
