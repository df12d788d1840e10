/*
 * Turns the timer service's state into the texts, symbols and fraction that the timer views bind
 * to. Time-dependent values are computed at m_date, the instant of the last redraw, not at the
 * live clock, so all of them agree with each other. A status change re-emits the status and
 * caption signals and triggers a redraw. While the view is on screen and the timer runs, redraw()
 * reschedules itself through m_redraw just after each shown second. QML commands are forwarded to
 * the service, and the resume end date is built here from the paused seconds.
 */
#include "features/live/TimerViewModel.h"

#include "features/live/TimerService.h"
#include "shared/ClockFormat.h"

#include <QLocale>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

// Durations in minutes offered as custom chips; 60 is labelled "1 h".
const QList<int> TimerViewModel::customMinutes {1, 5, 10, 15, 30, 60};
// Focus and break minutes for each preset; QML picks one by its index in this list.
const QList<FocusPreset> TimerViewModel::focusPresetList {{15, 3}, {25, 5}, {50, 10}, {90, 15}};

TimerViewModel::TimerViewModel(TimerService &service, Clock &clock, QObject *parent)
    : QObject(parent), m_service(service), m_clock(clock), m_redraw(clock, this), m_date(clock.now())
{
    connect(&service, &TimerService::statusChanged, this, [this] {
        Q_EMIT statusChanged();
        Q_EMIT captionChanged();
        redraw();
    });
    connect(&service, &TimerService::kindChanged, this, &TimerViewModel::captionChanged);
    connect(&service, &TimerService::completedFocusSessionsChanged, this, &TimerViewModel::captionChanged);
    connect(&service, &TimerService::totalDurationChanged, this, &TimerViewModel::timeChanged);
}

double TimerViewModel::remaining(const QDateTime &at) const
{
    const auto status = m_service.status();
    if (status.isRunning())
        return std::max(0.0, double(at.msecsTo(status.endDate)) / 1000);
    return status.isPaused() ? status.remaining : 0;
}

QString TimerViewModel::remainingText(const QDateTime &at) const
{
    // Rounding up means 59.2 seconds left shows 1:00 and 0:00 appears only when none are left;
    // 3725 shows 1:02:05.
    const auto s = qint64(std::ceil(remaining(at)));
    if (s < 3600)
        return QString::asprintf("%lld:%02lld", s / 60, s % 60);
    return QString::asprintf("%lld:%02lld:%02lld", s / 3600, s % 3600 / 60, s % 60);
}

double TimerViewModel::progress(const QDateTime &at) const
{
    const double total = m_service.totalDuration();
    // With no total, as when idle, progress is full instead of a division by zero.
    return total > 0 ? remaining(at) / total : 1;
}

QString TimerViewModel::statusText(const QDateTime &at) const
{
    const auto status = m_service.status();
    if (status.isRunning()) {
        // The end time is `at` plus the time left, shown in local time.
        const QDateTime end = at.addMSecs(qint64(remaining(at) * 1000)).toLocalTime();
        return tr("Ends at %1").arg(ClockFormat::time(end, QLocale()));
    }
    return status.isPaused() ? tr("Paused") : QString();
}

QString TimerViewModel::presetLabel(int minutes)
{
    // From 60 minutes on, the label counts whole hours by integer division, e.g. 60 gives "1 h".
    return minutes < 60 ? tr("%1 min").arg(minutes) : tr("%1 h").arg(minutes / 60);
}

QString TimerViewModel::focusDescription(const FocusPreset &preset)
{
    return tr("%1 min focus, then a %2 min break").arg(preset.focusMinutes).arg(preset.breakMinutes);
}

bool TimerViewModel::isIdle() const
{
    return m_service.status().isIdle();
}

bool TimerViewModel::isRunning() const
{
    return m_service.status().isRunning();
}

// "Ready" is shown as it is, in every language.
QString TimerViewModel::centreText() const
{
    return isIdle() ? QStringLiteral("Ready") : timeText();
}

double TimerViewModel::progress() const
{
    return isIdle() ? 1 : progress(m_date);
}

QString TimerViewModel::caption() const
{
    // Once idle after completed focus sessions, the caption shows their count instead of the kind.
    if (isIdle() && m_service.completedFocusSessions() > 0)
        return tr("%1 done").arg(m_service.completedFocusSessions());
    switch (m_service.kind()) {
    case TimerKind::Focus:
        return tr("Focus");
    case TimerKind::ShortBreak:
        return tr("Break");
    case TimerKind::Custom:
        break;
    }
    return tr("Timer");
}

QString TimerViewModel::compactSymbol() const
{
    return isRunning() ? QStringLiteral("timer") : QStringLiteral("pause.fill");
}

QString TimerViewModel::playPauseSymbol() const
{
    return isRunning() ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
}

QString TimerViewModel::playPauseLabel() const
{
    return isRunning() ? tr("Pause") : tr("Resume");
}

QVariantList TimerViewModel::customPresets() const
{
    QVariantList presets;
    for (int minutes : customMinutes)
        presets << QVariantMap {{"minutes", minutes}, {"label", presetLabel(minutes)}};
    return presets;
}

// The chip's "25 + 5" is not translated.
QVariantList TimerViewModel::focusPresets() const
{
    QVariantList presets;
    for (int i = 0; i < focusPresetList.size(); ++i) {
        const FocusPreset &preset = focusPresetList[i];
        // Each entry carries its list index, which QML passes back to startFocus.
        presets << QVariantMap {{"index", i},
            {"chip", QStringLiteral("%1 + %2").arg(preset.focusMinutes).arg(preset.breakMinutes)},
            {"description", focusDescription(preset)}};
    }
    return presets;
}

void TimerViewModel::setOnScreen(bool onScreen)
{
    // The same value is ignored; a real change redraws, which starts or cancels the ticking.
    if (m_onScreen == onScreen)
        return;
    m_onScreen = onScreen;
    Q_EMIT isOnScreenChanged();
    redraw();
}

// The next redraw falls just after the shown (rounded-up) second changes;
// the millisecond of margin keeps it from landing on the old second.
void TimerViewModel::redraw()
{
    // m_date is updated before timeChanged, so readers see the new instant.
    m_date = m_clock.now();
    Q_EMIT timeChanged();
    // Hidden or not running: the pending redraw is cancelled, so nothing ticks.
    if (!m_onScreen || !isRunning()) {
        m_redraw.cancel();
        return;
    }
    const double left = remaining(m_date);
    // Example: 4.3 s left shows 5; the wait is 4.3 - 4 + 0.001 = 0.301 s, firing at 3.999 s left,
    // which shows 4. With 4.0 left the wait is 1.001 s.
    const double untilNextSecond = left - (std::ceil(left) - 1) + 0.001;
    // The clamp keeps each wait between one millisecond and just over a second.
    m_redraw.start(std::clamp(untilNextSecond, 0.001, 1.001), [this] { redraw(); });
}

void TimerViewModel::togglePause()
{
    const auto status = m_service.status();
    // When idle, this does nothing.
    if (status.isRunning())
        m_service.pause();
    else if (status.isPaused())
        m_service.scheduleCompletion(m_clock.now().addMSecs(qint64(status.remaining * 1000)));
}

void TimerViewModel::startCustom(int minutes)
{
    m_service.start(TimerKind::Custom, minutes * 60.0);
}

void TimerViewModel::startFocus(int index)
{
    // An index outside the preset list is ignored.
    if (index >= 0 && index < focusPresetList.size())
        m_service.startFocus(focusPresetList[index]);
}

void TimerViewModel::reset()
{
    m_service.reset();
}

void TimerViewModel::addMinute()
{
    m_service.addMinute();
}
