#pragma once

#include <QDateTime>
#include <optional>

struct _ECalClient;
struct _ICalTime;
struct _ICalTimezone;

// Times of the calendar store as Qt's.
namespace EdsTime {

// The local zone (libical's built-in one of the system's zone id).
_ICalTimezone *localZone();
// A zone by its TZID: libical's built-in database first, then the ones the
// calendar keeps. Nothing for a zone that does not exist.
_ICalTimezone *zone(const char *tzid, _ECalClient *client);
// A date-only time is the local start of that day; a floating time is local.
std::optional<QDateTime> toDateTime(_ICalTime *time, _ICalTimezone *fallback);
_ICalTime *fromDateTime(const QDateTime &time);

}
