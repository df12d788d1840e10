/*
 * Mirrors the timer service's idle flag into the compact activity sources, once when built and
 * again on each status change.
 */
#include "features/live/TimerCompactSource.h"

#include "features/live/TimerService.h"
#include "notch/CompactActivitySources.h"

TimerCompactSource::TimerCompactSource(
    TimerService &service, CompactActivitySources &sources, QObject *parent)
    : QObject(parent), m_service(service), m_sources(sources)
{
    connect(&service, &TimerService::statusChanged, this, &TimerCompactSource::forward);
    // Pushes the current state at once, so the sources are correct before the first status change.
    forward();
}

void TimerCompactSource::forward()
{
    m_sources.setTimerIsIdle(m_service.status().isIdle());
}
