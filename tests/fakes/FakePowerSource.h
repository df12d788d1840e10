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

    void set(std::optional<QList<PowerSourceInfo>> sources)
    {
        m_sources = std::move(sources);
        if (watching)
            Q_EMIT changed();
    }

    bool canWatch = true;
    bool watching = false;

private:
    std::optional<QList<PowerSourceInfo>> m_sources;
};
