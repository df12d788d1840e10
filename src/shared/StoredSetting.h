#pragma once

#include "shared/SettingsLoadRules.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <optional>
#include <type_traits>

// The range a loaded number is clamped to.
struct SettingBounds {
    double lower = 0;
    double upper = 0;
};

// One row of the settings table: the key a setting is stored under, its
// default and, for a number, its bounds; it holds the setting's value in
// memory. Each row adds itself to its table when made.
class StoredSettingRow {
public:
    using Table = QList<StoredSettingRow *>;

    virtual ~StoredSettingRow() = default;
    Q_DISABLE_COPY_MOVE(StoredSettingRow)

    QString key() const { return m_key; }
    // Reads the value with the load rule of the setting's type.
    virtual void load(const SettingsLoadRules &rules) = 0;
    // The value in memory as it is stored; undefined when absent (the key is removed).
    virtual QJsonValue storedValue() const = 0;

protected:
    StoredSettingRow(Table &table, const char *key) : m_key(QLatin1String(key)) { table << this; }

private:
    QString m_key;
};

// A row of type T: an enumeration, a switch (bool), a number (double, with
// bounds), a list of texts, an optional text or an optional number. Lists
// and optionals default to empty and absent.
template <class T> class StoredSetting final : public StoredSettingRow {
public:
    StoredSetting(Table &table, const char *key, T fallback = {}) requires(!std::is_same_v<T, double>)
        : StoredSettingRow(table, key), m_value(fallback), m_fallback(fallback)
    {
    }
    StoredSetting(Table &table, const char *key, double fallback,
        SettingBounds bounds) requires std::is_same_v<T, double>
        : StoredSettingRow(table, key), m_value(fallback), m_fallback(fallback), m_bounds(bounds)
    {
    }

    const T &value() const { return m_value; }
    // Whether the value in memory changed.
    bool set(const T &value);
    // For a default that depends on the machine; takes effect at the next load.
    void setFallback(const T &fallback) { m_fallback = fallback; }

    void load(const SettingsLoadRules &rules) override { m_value = read(rules); }
    QJsonValue storedValue() const override { return storedForm(m_value); }
    static QJsonValue storedForm(const T &value);

private:
    T read(const SettingsLoadRules &rules) const;

    T m_value;
    T m_fallback;
    SettingBounds m_bounds;
};

template <class T> bool StoredSetting<T>::set(const T &value)
{
    if (m_value == value)
        return false;
    m_value = value;
    return true;
}

template <class T> T StoredSetting<T>::read(const SettingsLoadRules &rules) const
{
    if constexpr (std::is_enum_v<T>)
        return rules.enumeration(key(), m_fallback);
    else if constexpr (std::is_same_v<T, bool>)
        return rules.flag(key(), m_fallback);
    else if constexpr (std::is_same_v<T, double>)
        return rules.number(key(), m_fallback, m_bounds.lower, m_bounds.upper);
    else if constexpr (std::is_same_v<T, QStringList>)
        return rules.textList(key());
    else if constexpr (std::is_same_v<T, std::optional<QString>>)
        return rules.text(key());
    else {
        static_assert(std::is_same_v<T, std::optional<double>>, "no load rule for this type");
        return rules.optionalNumber(key());
    }
}

template <class T> QJsonValue StoredSetting<T>::storedForm(const T &value)
{
    if constexpr (std::is_enum_v<T>)
        return storedText(value);
    else if constexpr (std::is_same_v<T, QStringList>)
        return QJsonArray::fromStringList(value);
    else if constexpr (std::is_same_v<T, std::optional<QString>> || std::is_same_v<T, std::optional<double>>)
        return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Undefined);
    else
        return QJsonValue(value);
}
