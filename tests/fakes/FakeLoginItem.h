#pragma once

#include "platform/LoginItemPort.h"

// A login item held in memory; `refuses` makes every change fail and leave it as it is.
class FakeLoginItem final : public LoginItemPort {
    Q_OBJECT
public:
    Status status() const override { return state; }

    bool setEnabled(bool enabled) override
    {
        ++changes;
        if (refuses)
            return false;
        state = enabled ? enabledGives : Status::notRegistered;
        return true;
    }

    Status state = Status::notRegistered;
    Status enabledGives = Status::enabled;
    bool refuses = false;
    int changes = 0;
};
