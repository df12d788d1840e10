#pragma once

#include "platform/PowerSourcePort.h"

// Power sources set by the test; set() announces a change while watched.
class FakePowerSource final : public PowerSourcePort {
    Q_OBJECT
public:
    using PowerSourcePort::PowerSourcePort;

    bool watch() override
    {
        watching = canWatch;
        return canWatch;
    }
    void unwatch() override { watching = false; }
    std::optional<QList<PowerSourceInfo>> sources() const override { return m_sources; }

    // Emplaced, not assigned: GCC takes a moved-from empty optional for uninitialised.
    void set(const std::optional<QList<PowerSourceInfo>> &sources)
    {
        if (sources)
            m_sources.emplace(*sources);
        else
            m_sources.reset();
        if (watching)
            Q_EMIT changed();
    }

    bool canWatch = true;
    bool watching = false;

private:
    std::optional<QList<PowerSourceInfo>> m_sources;
};
