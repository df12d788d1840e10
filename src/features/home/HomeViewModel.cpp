/*
 * Holds the Home tab's clock texts and second-row switches. While the view is on screen, tick
 * reads the clock, formats the time and date, and schedules itself again on the Clock; going off
 * screen or being destroyed cancels the pending task. Settings signals are forwarded as
 * secondRowChanged so that the three second-row properties re-read AppSettings.
 */
#include "features/home/HomeViewModel.h"

#include "core/Clock.h"
#include "shared/AppSettings.h"
#include "shared/ClockFormat.h"

HomeViewModel::HomeViewModel(
    Clock &clock, AppSettings &settings, Cards cards, QLocale locale, QObject *parent)
    : QObject(parent), m_clock(clock), m_settings(settings), m_cards(std::move(cards)),
      m_locale(std::move(locale))
{
    connect(&settings, &AppSettings::showsSearchBarChanged, this, &HomeViewModel::secondRowChanged);
    connect(&settings, &AppSettings::showsAppShortcutsChanged, this, &HomeViewModel::secondRowChanged);
}

HomeViewModel::~HomeViewModel()
{
    // Cancelling here leaves no scheduled tick pending for a destroyed object.
    m_clock.cancel(m_tickTask);
}

void HomeViewModel::setIsOnScreen(bool onScreen)
{
    if (m_isOnScreen == onScreen)
        return;
    m_isOnScreen = onScreen;
    Q_EMIT isOnScreenChanged();
    // Cancelling before the immediate tick keeps at most one scheduled task alive at a time.
    m_clock.cancel(m_tickTask);
    if (onScreen)
        tick();
}

// Runs again just after the next whole second, so the minute turns with the wall clock.
void HomeViewModel::tick()
{
    const QDateTime now = m_clock.now();
    const QString time = ClockFormat::time(now, m_locale);
    const QString date = ClockFormat::date(now, m_locale);
    // clockChanged fires only when a text actually differs, so most seconds emit nothing.
    if (time != m_timeText || date != m_dateText) {
        m_timeText = time;
        m_dateText = date;
        Q_EMIT clockChanged();
    }
    // At 12:00:05.250 the delay is (1000 − 250) / 1000 = 0.75, which lands just past 12:00:06.
    const double untilNextSecond = (1000 - now.time().msec()) / 1000.0;
    m_tickTask = m_clock.schedule(untilNextSecond, this, [this] { tick(); });
}

bool HomeViewModel::showsSearchBar() const
{
    return m_settings.showsSearchBar();
}

bool HomeViewModel::showsAppShortcuts() const
{
    return m_settings.showsAppShortcuts();
}

bool HomeViewModel::showsSecondRow() const
{
    return showsSearchBar() || showsAppShortcuts();
}
