#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// How a database row's raw text and date become what the tab shows.
namespace MessageRowRules {

// The text column, else the archived body's text, without attachment marks
// and surrounding white space; "Attachment" when nothing is left.
QString displayText(const std::optional<QString> &text, const std::optional<QByteArray> &body);

// A count since 2001-01-01 UTC: nanoseconds above 10^12, seconds otherwise.
QDateTime date(qint64 raw);

}
