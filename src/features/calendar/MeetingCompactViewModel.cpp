/*
 * Holds one upcoming meeting and the countdown text shown for it. setMeeting and each tick
 * recompute the text from the clock and emit only when it changes. While on screen, tick re-arms
 * the delayed action for the next wall-clock minute, and going off screen cancels it so a hidden
 * item keeps no timer.
 */
#include "features/calendar/MeetingCompactViewModel.h"

#include "core/Clock.h"

#include <cmath>

MeetingCompactViewModel::MeetingCompactViewModel(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_nextMinute(clock, this)
{
}

void MeetingCompactViewModel::setMeeting(const UpcomingMeeting &meeting)
{
    if (meeting == m_meeting)
        return;
    m_meeting = meeting;
    Q_EMIT meetingChanged();
    updateCountdown();
}

void MeetingCompactViewModel::setOnScreen(bool onScreen)
{
    if (onScreen == m_isOnScreen)
        return;
    m_isOnScreen = onScreen;
    Q_EMIT isOnScreenChanged();
    if (onScreen)
        tick();
    else
        m_nextMinute.cancel();
}

QString MeetingCompactViewModel::symbol() const
{
    return m_meeting.joinUrl.isEmpty() ? QStringLiteral("calendar") : QStringLiteral("video.fill");
}

QString MeetingCompactViewModel::countdownText(const QDateTime &start, const QDateTime &now)
{
    const double seconds = double(now.msecsTo(start)) / 1000.0;
    // Rounded up: a start 90 s ahead gives ceil(1.5) = 2, so "in 2 min"; 30 s ahead gives 1; at or
    // past the start the value is 0 or less and the text is "Now".
    const double minutes = std::ceil(seconds / 60.0);
    if (minutes < 1)
        return tr("Now");
    return tr("in %1 min").arg(qint64(minutes));
}

// Like a timeline that redraws at the start of every wall-clock minute.
void MeetingCompactViewModel::tick()
{
    updateCountdown();
    const QTime time = m_clock.now().toLocalTime().time();
    const double intoMinute = time.second() + time.msec() / 1000.0;
    // At 10:04:45.250, intoMinute is 45.25, so the next tick comes after 14.75 s.
    m_nextMinute.start(60.0 - intoMinute, [this] { tick(); });
}

void MeetingCompactViewModel::updateCountdown()
{
    const QString text
        = m_meeting.start.isValid() ? countdownText(m_meeting.start, m_clock.now()) : QString();
    if (text == m_countdownText)
        return;
    m_countdownText = text;
    Q_EMIT countdownTextChanged();
}
