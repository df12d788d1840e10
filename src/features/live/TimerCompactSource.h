#pragma once

#include <QObject>

class CompactActivitySources;
class TimerService;

// Tells the compact activities whether the timer is idle, so a running or
// paused timer shows beside the closed notch.
class TimerCompactSource : public QObject {
    Q_OBJECT
public:
    TimerCompactSource(TimerService &service, CompactActivitySources &sources, QObject *parent = nullptr);

private:
    void forward();

    TimerService &m_service;
    CompactActivitySources &m_sources;
};
