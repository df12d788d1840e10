#include "features/messages/MessageRowRules.h"

#include "core/ShownText.h"
#include "features/messages/ArchivedBody.h"

#include <QCoreApplication>
#include <cmath>

namespace MessageRowRules {

namespace {
constexpr qint64 referenceEpochSeconds = 978307200; // 2001-01-01T00:00:00Z
constexpr qint64 nanosecondThreshold = 1000000000000;
constexpr char16_t objectReplacement = 0xFFFC;
}

QString capped(QString text)
{
    return ShownText::capped(std::move(text), maxShownCharacters);
}

QString displayText(const std::optional<QString> &text, const std::optional<QByteArray> &body)
{
    // A text column that is present wins even when it is empty; the archived body is read only
    // when the column is absent.
    QString shown = text ? *text : (body ? ArchivedBody::text(*body).value_or(QString()) : QString());
    shown.remove(QChar(objectReplacement));
    shown = shown.trimmed();
    if (shown.isEmpty())
        return QCoreApplication::translate("MessagesService", "Attachment");
    return capped(std::move(shown));
}

QDateTime date(qint64 raw)
{
    // No count of seconds reaches 10^12, which is over 31,000 years, so larger values are
    // nanoseconds: 7e17 becomes 7e8 seconds, then rounded to whole milliseconds.
    const double seconds = raw > nanosecondThreshold ? double(raw) / 1e9 : double(raw);
    const auto msecs = qint64(std::llround(seconds * 1000.0));
    // The count is shifted from the 2001 reference to the Unix epoch and read as UTC.
    return QDateTime::fromMSecsSinceEpoch(referenceEpochSeconds * 1000 + msecs, Qt::UTC);
}

}
