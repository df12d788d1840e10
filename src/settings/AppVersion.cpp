/*
 * Validates and compares dotted versions without converting parts to integers: each part loses its
 * leading zeros, then a longer digit string is larger, and equal lengths compare as text.
 */
#include "settings/AppVersion.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr qsizetype maxLength = 64;

// Leading zeros left off, so that the longer number is the larger one.
QString significant(const QString &part)
{
    qsizetype start = 0;
    // Stops one short of the end, so "000" keeps "0" rather than becoming empty.
    while (start < part.size() - 1 && part.at(start) == QLatin1Char('0'))
        ++start;
    return part.mid(start);
}

// Compared as texts, so no number overflows.
int compareParts(const QString &a, const QString &b)
{
    const QString x = significant(a);
    const QString y = significant(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    // Digit strings of equal length order like their numbers: "19" before "21".
    return x.compare(y);
}

}

namespace AppVersion {

bool isValid(const QString &version)
{
    static const QRegularExpression dotted(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    return version.size() <= maxLength && dotted.match(version).hasMatch();
}

bool isNewer(const QString &candidate, const QString &current)
{
    const QStringList a = candidate.split(QLatin1Char('.'));
    const QStringList b = current.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        // Missing parts read as "0": in "1.2.1" against "1.2", the third part "1" beats "0", so
        // the candidate is newer.
        const int order = compareParts(a.value(i, QStringLiteral("0")), b.value(i, QStringLiteral("0")));
        if (order != 0)
            return order > 0;
    }
    // Equal versions are not newer.
    return false;
}

QString shown(const QString &version)
{
    return version.isEmpty() ? QStringLiteral("1.0") : version;
}

}
