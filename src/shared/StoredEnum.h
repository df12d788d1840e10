#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <algorithm>
#include <optional>
#include <span>

// A case of a stored enumeration: the text it is saved as and the label pickers show.
template <class E> struct EnumCase {
    E value;
    const char *stored;
    const char *label;
};

// Each stored enumeration specialises this with its cases in picker order.
template <class E> std::span<const EnumCase<E>> casesOf();

template <class E> QList<E> allCases()
{
    QList<E> values;
    for (const auto &c : casesOf<E>())
        values << c.value;
    return values;
}

template <class E> const EnumCase<E> &caseOf(E value)
{
    const auto cases = casesOf<E>();
    return *std::find_if(cases.begin(), cases.end(), [value](const auto &c) { return c.value == value; });
}

template <class E> QString storedText(E value)
{
    return QString::fromLatin1(caseOf(value).stored);
}

template <class E> QString labelOf(E value)
{
    return QCoreApplication::translate("Labels", caseOf(value).label);
}

// Exact, case-sensitive match against the stored texts.
template <class E> std::optional<E> fromStoredText(const QString &text)
{
    for (const auto &c : casesOf<E>()) {
        if (text == QLatin1String(c.stored))
            return c.value;
    }
    return std::nullopt;
}
