#pragma once

#include "platform/TrayHostPort.h"

// A tray that is there unless the test says otherwise, and appears on demand.
class FakeTrayHost final : public TrayHostPort {
    Q_OBJECT
public:
    explicit FakeTrayHost(bool present = true) : m_present(present) { }

    bool isPresent() const override { return m_present; }
    void appear()
    {
        m_present = true;
        Q_EMIT appeared();
    }

private:
    bool m_present;
};
