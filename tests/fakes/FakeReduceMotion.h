/*
 * A reduce-motion setting the test flips. It starts off and emits changed() only when the value
 * actually changes.
 */
#pragma once

#include "platform/ReduceMotionPort.h"

class FakeReduceMotion final : public ReduceMotionPort {
    Q_OBJECT
public:
    using ReduceMotionPort::ReduceMotionPort;

    bool reduceMotion() const override { return m_on; }
    void set(bool on)
    {
        if (m_on == on)
            return;
        m_on = on;
        Q_EMIT changed();
    }

private:
    bool m_on = false;
};
