#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// A past moment in words of the locale, relative to now: "now", "2 minutes
// ago", "yesterday", "last week", ...
namespace RelativeTime {
QString format(const QDateTime &then, const QDateTime &now, const QLocale &locale = QLocale());
}
