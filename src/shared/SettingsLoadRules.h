#pragma once

#include "platform/DefaultsStorePort.h"
#include "shared/StoredEnum.h"

#include <QStringList>
#include <optional>

// How each kind of stored setting is read back. A value of the wrong kind never
// fails the load: it gives the setting's default (or nothing for optionals).
class SettingsLoadRules {
public:
    explicit SettingsLoadRules(const DefaultsStorePort &defaults);

    template <class E> E enumeration(const QString &key, E fallback) const
    {
        const auto stored = m_defaults.value(key);
        if (!stored || !stored->isString())
            return fallback;
        return fromStoredText<E>(stored->toString()).value_or(fallback);
    }

    double number(const QString &key, double fallback, double lower, double upper) const;
    bool flag(const QString &key, bool fallback) const;
    QStringList textList(const QString &key) const;
    std::optional<QString> text(const QString &key) const;
    std::optional<double> optionalNumber(const QString &key) const;

private:
    const DefaultsStorePort &m_defaults;
};
