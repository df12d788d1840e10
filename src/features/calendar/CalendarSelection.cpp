/*
 * Turns store events into the calendar card's list and into the single meeting beside the notch.
 * Each gets an identity made from its item id and start, a title capped to one line, and a join
 * link looked for in its url, location and notes.
 */
#include "features/calendar/CalendarSelection.h"

#include "core/ShownText.h"
#include "features/calendar/CalendarService.h"
#include "features/calendar/MeetingLinkScanner.h"

#include <algorithm>

namespace CalendarSelection {

std::pair<QDateTime, QDateTime> today(const QDateTime &now)
{
    // Taking the date in local time makes "today" the user's own day, whatever zone `now` was
    // given in.
    const QDate day = now.toLocalTime().date();
    return {day.startOfDay(), day.addDays(1).startOfDay()};
}

// Titles are shown on one elided line, the meeting's beside the notch.
CalendarEvent calendarEvent(const StoreEvent &event)
{
    return {CalendarService::eventIdentity(event.itemId, event.start), ShownText::oneLine(event.title),
        event.start, event.end, event.isAllDay, event.color.value_or(CalendarService::defaultColor()),
        MeetingLinkScanner::joinUrl(event.url, event.location, event.notes)};
}

QList<CalendarEvent> todaysEvents(const std::vector<StoreEvent> &events, const QDateTime &now)
{
    QList<const StoreEvent *> kept;
    // Sorting pointers avoids copying the events, so `events` must stay alive until the list is
    // built.
    for (const StoreEvent &event : events) {
        // An event that ends exactly at `now` is left out.
        if (event.end > now)
            kept << &event;
    }
    std::stable_sort(kept.begin(), kept.end(), [](const StoreEvent *a, const StoreEvent *b) {
        if (a->isAllDay != b->isAllDay)
            return a->isAllDay;
        return a->start < b->start;
    });
    QList<CalendarEvent> list;
    list.reserve(kept.size());
    for (const StoreEvent *event : kept)
        list << calendarEvent(*event);
    return list;
}

std::optional<UpcomingMeeting> nextMeeting(const std::vector<StoreEvent> &events, const QDateTime &now)
{
    const StoreEvent *chosen = nullptr;
    for (const StoreEvent &event : events) {
        if (event.isAllDay || event.isCancelled)
            continue;
        // Example: at 10:02:00, an event starting at 10:00:00 is skipped (10:00:00 plus 120 s is
        // not after now), while one starting at 10:00:01 is kept.
        if (event.start.addSecs(qint64(meetingHiddenAfter)) <= now)
            continue;
        if (!chosen || event.start < chosen->start)
            chosen = &event;
    }
    if (!chosen)
        return std::nullopt;
    return UpcomingMeeting {CalendarService::eventIdentity(chosen->itemId, chosen->start),
        ShownText::oneLine(chosen->title), chosen->start,
        MeetingLinkScanner::joinUrl(chosen->url, chosen->location, chosen->notes)};
}

}
