#pragma once

#include <QDateTime>
#include <QLocale>

// Clock texts in the locale's own patterns: the time with the locale's hour
// cycle ("9:41 AM", "09:41"), the Home tab's date as weekday, month and day
// ("Tuesday, December 15") and a short day and month ("Mar 1", "1 mars",
// "3月1日"), no year.
namespace ClockFormat {
QString time(const QDateTime &at, const QLocale &locale);
QString date(const QDateTime &at, const QLocale &locale);
QString dayAndMonth(const QDateTime &at, const QLocale &locale);
}
