/*
 * Converts between libical times and QDateTime, and finds ICalTimezone objects by system zone id
 * or TZID, falling back to the zones the calendar client keeps.
 */
#include <libecal/libecal.h>

#include "platform/linux/EdsTime.h"

#include <QTimeZone>

namespace EdsTime {

ICalTimezone *localZone()
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    ICalTimezone *zone = i_cal_timezone_get_builtin_timezone(id.constData());
    // A system zone id that libical has no built-in zone for gives UTC.
    return zone ? zone : i_cal_timezone_get_utc_timezone();
}

ICalTimezone *zone(const char *tzid, ECalClient *client)
{
    // A null or empty TZID gives no zone, so callers fall back to their own.
    if (!tzid || !*tzid)
        return nullptr;
    if (ICalTimezone *builtin = i_cal_timezone_get_builtin_timezone(tzid))
        return builtin;
    if (ICalTimezone *builtin = i_cal_timezone_get_builtin_timezone_from_tzid(tzid))
        return builtin;
    return client ? e_cal_client_tzlookup_cb(tzid, client, nullptr, nullptr) : nullptr;
}

std::optional<QDateTime> toDateTime(ICalTime *time, ICalTimezone *fallback)
{
    if (!time || i_cal_time_is_null_time(time) || !i_cal_time_is_valid_time(time))
        return std::nullopt;
    if (i_cal_time_is_date(time)) {
        const QDate day(i_cal_time_get_year(time), i_cal_time_get_month(time), i_cal_time_get_day(time));
        return day.isValid() ? std::optional(day.startOfDay()) : std::nullopt;
    }
    ICalTimezone *zone = i_cal_time_get_timezone(time);
    // A time's own zone wins, and fallback applies only to a time without one.
    const time_t seconds = i_cal_time_as_timet_with_zone(time, zone ? zone : fallback);
    return QDateTime::fromSecsSinceEpoch(qint64(seconds)).toLocalTime();
}

ICalTime *fromDateTime(const QDateTime &time)
{
    // Always written in UTC, in whole seconds.
    return i_cal_time_new_from_timet_with_zone(
        time_t(time.toSecsSinceEpoch()), 0, i_cal_timezone_get_utc_timezone());
}

}
