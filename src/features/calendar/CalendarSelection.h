#pragma once

#include "features/calendar/CalendarEvent.h"
#include "notch/UpcomingMeeting.h"
#include "platform/StoreEvent.h"

#include <QDateTime>
#include <QList>
#include <optional>
#include <utility>
#include <vector>

// Which of the store's events the calendar shows, and how.
namespace CalendarSelection {

// The meeting's reminder window around its start, and how far the search
// for it reaches, in seconds.
inline constexpr double meetingShownBefore = 300;
inline constexpr double meetingHiddenAfter = 120;
inline constexpr double searchBefore = 120;
inline constexpr double searchAfter = 86400;

// The current day in local time, by calendar arithmetic (23 or 25 hours
// across a change of daylight saving time).
std::pair<QDateTime, QDateTime> today(const QDateTime &now);
// Events that have not ended, all-day ones first, then by start; ties keep
// the store's order.
QList<CalendarEvent> todaysEvents(const std::vector<StoreEvent> &events, const QDateTime &now);
// The earliest timed, not cancelled event that started less than two
// minutes ago or starts later; of equal starts the store's first.
std::optional<UpcomingMeeting> nextMeeting(const std::vector<StoreEvent> &events, const QDateTime &now);

CalendarEvent calendarEvent(const StoreEvent &event);

}
