#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// How a database row's raw text and date become what the tab shows.
namespace MessageRowRules {

// More than a bubble's three lines can show; a text of any size from the
// database is cut to it before it is kept or laid out.
constexpr qsizetype maxShownCharacters = 2000;

// At most maxShownCharacters, never ending inside a surrogate pair.
QString capped(QString text);

// The text column, else the archived body's text, without attachment marks
// and surrounding white space; "Attachment" when nothing is left. Capped.
QString displayText(const std::optional<QString> &text, const std::optional<QByteArray> &body);

// A count since 2001-01-01 UTC: nanoseconds above 10^12, seconds otherwise.
QDateTime date(qint64 raw);

}
