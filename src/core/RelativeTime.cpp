/*
 * Picks the largest unit the elapsed time reaches: seconds and minutes by elapsed time, hours only
 * within the same local day, then days, weeks, months and years counted between local calendar
 * dates.
 */
#include "core/RelativeTime.h"

#include <QCoreApplication>

namespace RelativeTime {

namespace {

QString tr(const char *text, qint64 n = -1)
{
    // n is passed as Qt's plural count; it stays -1 for a text without a number.
    return QCoreApplication::translate("RelativeTime", text, nullptr, int(n));
}

// The English source texts carry their own singular; a translation may use %n.
QString counted(qint64 n, const char *one, const char *many)
{
    return n == 1 ? tr(one, n) : tr(many, n);
}

QString inDays(qint64 days)
{
    if (days == 1)
        return tr("yesterday");
    if (days < 7)
        return counted(days, "1 day ago", "%n days ago");
    if (days < 14)
        return tr("last week");
    if (days < 31)
        return counted(days / 7, "1 week ago", "%n weeks ago");
    if (days < 61)
        return tr("last month");
    if (days < 365)
        return counted(days / 30, "1 month ago", "%n months ago");
    if (days < 730)
        return tr("last year");
    return counted(days / 365, "1 year ago", "%n years ago");
}

}

QString format(const QDateTime &then, const QDateTime &now)
{
    // A moment in the future reads as now.
    const qint64 seconds = std::max<qint64>(0, then.secsTo(now));
    if (seconds < 1)
        return tr("now");
    if (seconds < 60)
        return counted(seconds, "1 second ago", "%n seconds ago");
    if (seconds < 3600)
        return counted(seconds / 60, "1 minute ago", "%n minutes ago");
    // Calendar days as the user lives them, whatever zone each time was kept in.
    const qint64 days = then.toLocalTime().date().daysTo(now.toLocalTime().date());
    // Example: 23:30 yesterday, seen at 00:30, is one hour old but one day apart, so it reads
    // "yesterday" and not "1 hour ago".
    if (seconds < 86400 && days == 0)
        return counted(seconds / 3600, "1 hour ago", "%n hours ago");
    return inDays(std::max<qint64>(1, days));
}

}
