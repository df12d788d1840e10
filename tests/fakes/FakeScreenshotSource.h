/*
 * Counts starts and stops and tracks whether it is running. appear() emits filesAppeared whether
 * or not the source is running.
 */
#pragma once

#include "platform/ScreenshotSourcePort.h"

// Runs when told; the test reports files with appear().
class FakeScreenshotSource final : public ScreenshotSourcePort {
    Q_OBJECT
public:
    void start() override
    {
        m_running = true;
        ++starts;
    }
    void stop() override
    {
        m_running = false;
        ++stops;
    }
    bool isRunning() const override { return m_running; }
    void appear(const QList<File> &files) { Q_EMIT filesAppeared(files); }

    int starts = 0;
    int stops = 0;

private:
    bool m_running = false;
};
