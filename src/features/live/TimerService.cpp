/*
 * Drives the single countdown through idle, running and paused. Starting a countdown schedules one
 * DelayedAction for the time left, and pausing cancels it and keeps the remaining seconds.
 * finish() plays the sound and shows the alert; a focus session with a preset chains into its
 * break, and any other countdown returns to idle. Each setter emits only on a real change, and
 * view models follow these signals rather than polling.
 */
#include "features/live/TimerService.h"

#include "notch/NotchAlertCenter.h"
#include "platform/SoundPort.h"
#include "shared/AppSettings.h"

#include <algorithm>

namespace {

double secondsUntil(const QDateTime &from, const QDateTime &to)
{
    // A negative gap clamps to zero, so an end date already past completes at once.
    return std::max(0.0, double(from.msecsTo(to)) / 1000);
}

}

TimerService::TimerService(
    Clock &clock, AppSettings &settings, NotchAlertCenter &alerts, SoundPort &sound, QObject *parent)
    : QObject(parent), m_clock(clock), m_settings(settings), m_alerts(alerts), m_sound(sound),
      m_completion(clock, this)
{
}

void TimerService::start(TimerKind kind, double duration)
{
    // A custom timer drops any focus preset, so its finish returns to idle instead of starting a
    // break.
    if (kind == TimerKind::Custom)
        setFocusPreset(std::nullopt);
    setKind(kind);
    setTotalDuration(duration);
    // Seconds become an absolute end date, e.g. 300 gives now plus five minutes.
    scheduleCompletion(m_clock.now().addMSecs(qint64(duration * 1000)));
}

void TimerService::startFocus(const FocusPreset &preset)
{
    setFocusPreset(preset);
    start(TimerKind::Focus, preset.focusMinutes * 60.0);
}

// The wait is measured once, now, on the clock that counts through suspend;
// an end date already past completes at once.
void TimerService::scheduleCompletion(const QDateTime &endDate)
{
    // Cancelling first keeps at most one completion pending, including when addMinute reschedules.
    m_completion.cancel();
    setStatus(Status::running(endDate));
    m_completion.start(secondsUntil(m_clock.now(), endDate), [this] { finish(); });
}

void TimerService::pause()
{
    if (!m_status.isRunning())
        return;
    m_completion.cancel();
    // The seconds left are measured against the end date now, e.g. an end at 10:05:00 paused at
    // 10:03:30 keeps 90.
    setStatus(Status::paused(secondsUntil(m_clock.now(), m_status.endDate)));
}

void TimerService::addMinute()
{
    if (m_status.isRunning()) {
        // The total grows with the time left, so progress stays a fraction of the whole, e.g. 300
        // total with 120 left becomes 360 with 180.
        setTotalDuration(m_totalDuration + 60, true);
        scheduleCompletion(m_status.endDate.addSecs(60));
    } else if (m_status.isPaused()) {
        setTotalDuration(m_totalDuration + 60, true);
        // While paused no completion is pending, so only the stored seconds grow.
        setStatus(Status::paused(m_status.remaining + 60));
    }
}

void TimerService::reset()
{
    m_completion.cancel();
    returnToIdle();
}

void TimerService::finish()
{
    m_completion.cancel();
    // The kind is captured before start() or returnToIdle() changes it, so the alert names the
    // timer that ended.
    const TimerKind finished = m_kind;
    if (m_settings.playsTimerSound())
        m_sound.play(QString::fromLatin1(finishedSound), finishedSoundVolume);
    // Only a focus session that has a preset chains into a break; the counter is raised before the
    // break starts, and the break's own finish then returns to idle.
    if (finished == TimerKind::Focus && m_focusPreset) {
        ++m_completedFocusSessions;
        Q_EMIT completedFocusSessionsChanged();
        start(TimerKind::ShortBreak, m_focusPreset->breakMinutes * 60.0);
    } else {
        returnToIdle();
    }
    m_alerts.show(NotchAlert::timerFinished(finished), finishedAlertSeconds);
}

void TimerService::returnToIdle()
{
    // Status changes first, so listeners to statusChanged still see the old kind, preset and total
    // until the setters below run.
    setStatus(Status::idle());
    setKind(TimerKind::Custom);
    setFocusPreset(std::nullopt);
    setTotalDuration(0);
}

void TimerService::setStatus(const Status &status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void TimerService::setKind(TimerKind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    Q_EMIT kindChanged();
}

void TimerService::setTotalDuration(double seconds, bool alwaysNotify)
{
    // With alwaysNotify the signal is emitted even when the value is unchanged.
    if (m_totalDuration == seconds && !alwaysNotify)
        return;
    m_totalDuration = seconds;
    Q_EMIT totalDurationChanged();
}

void TimerService::setFocusPreset(std::optional<FocusPreset> preset)
{
    if (m_focusPreset == preset)
        return;
    m_focusPreset = preset;
    Q_EMIT focusPresetChanged();
}
