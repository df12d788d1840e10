#pragma once

#include "platform/ScreenPort.h"

class FakeScreens final : public ScreenPort {
    Q_OBJECT
public:
    using ScreenPort::ScreenPort;

    QList<ScreenInfo> screens() const override { return m_screens; }
    bool reportsNotches() const override { return false; }

    // Replaces the list at once; the change is announced like the platform's.
    void set(QList<ScreenInfo> screens)
    {
        m_screens = std::move(screens);
        Q_EMIT changed();
    }

private:
    QList<ScreenInfo> m_screens;
};
