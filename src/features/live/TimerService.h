#pragma once

#include "core/DelayedAction.h"
#include "features/live/FocusPreset.h"
#include "features/live/TimerStatus.h"
#include "notch/TimerKind.h"

#include <QObject>
#include <optional>

class AppSettings;
class NotchAlertCenter;
class SoundPort;

// The one countdown: a custom timer or a focus session with its break. It keeps
// an end date while running and the seconds left while paused, so nothing ticks;
// one pending completion, on the clock that counts through suspend, ends it.
class TimerService : public QObject {
    Q_OBJECT

public:
    using Status = TimerStatus;

    // A freedesktop sound-theme event.
    static constexpr auto finishedSound = "complete";
    static constexpr double finishedSoundVolume = 0.5;
    static constexpr double finishedAlertSeconds = 4;

    TimerService(Clock &clock, AppSettings &settings, NotchAlertCenter &alerts, SoundPort &sound,
        QObject *parent = nullptr);

    void start(TimerKind kind, double duration);
    void startFocus(const FocusPreset &preset);
    void pause();
    // Also the resume: the view model passes now plus the seconds left.
    void scheduleCompletion(const QDateTime &endDate);
    void addMinute();
    void reset();
    void finish();

    Status status() const { return m_status; }
    TimerKind kind() const { return m_kind; }
    double totalDuration() const { return m_totalDuration; }
    int completedFocusSessions() const { return m_completedFocusSessions; }
    std::optional<FocusPreset> focusPreset() const { return m_focusPreset; }
    bool hasPendingCompletion() const { return m_completion.isPending(); }

Q_SIGNALS:
    void statusChanged();
    void kindChanged();
    void totalDurationChanged();
    void completedFocusSessionsChanged();
    void focusPresetChanged();

private:
    void returnToIdle();
    void setStatus(const Status &status);
    void setKind(TimerKind kind);
    void setTotalDuration(double seconds, bool alwaysNotify = false);
    void setFocusPreset(std::optional<FocusPreset> preset);

    Clock &m_clock;
    AppSettings &m_settings;
    NotchAlertCenter &m_alerts;
    SoundPort &m_sound;
    DelayedAction m_completion;

    Status m_status;
    TimerKind m_kind = TimerKind::Custom;
    double m_totalDuration = 0;
    int m_completedFocusSessions = 0;
    std::optional<FocusPreset> m_focusPreset;
};
