#pragma once

#include <QDateTime>

// The countdown's state: running until a wall-clock end date, paused with the
// seconds left, or idle. Only the payload of the case is compared.
struct TimerStatus {
    enum class Case { Idle, Running, Paused };

    static TimerStatus idle() { return {}; }
    static TimerStatus running(const QDateTime &endDate) { return {Case::Running, endDate, 0}; }
    static TimerStatus paused(double remaining) { return {Case::Paused, {}, remaining}; }

    bool isIdle() const { return state == Case::Idle; }
    bool isRunning() const { return state == Case::Running; }
    bool isPaused() const { return state == Case::Paused; }

    Case state = Case::Idle;
    QDateTime endDate;
    double remaining = 0;

    friend bool operator==(const TimerStatus &, const TimerStatus &) = default;
};
