#pragma once

#include <QDateTime>
#include <QLocale>

// The Home tab's clock texts in the locale's own patterns: the time with the
// locale's hour cycle ("9:41 AM", "09:41") and the date as weekday, month and
// day ("Tuesday, December 15"), no year.
namespace ClockFormat {
QString time(const QDateTime &at, const QLocale &locale);
QString date(const QDateTime &at, const QLocale &locale);
}
