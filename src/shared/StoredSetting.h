#pragma once

#include "shared/SettingsLoadRules.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <type_traits>

// The range a loaded number is clamped to.
struct SettingBounds {
    double lower = 0;
    double upper = 0;
};

// What names a row: its property, the key it is stored under and the section
// of the settings window that edits it.
struct SettingNames {
    const char *name;
    const char *key;
    const char *section;
};

// One row of the settings table: the setting's names, its default and, for a
// number, its bounds; it holds the setting's value in memory. Each row adds
// itself to its table when made.
class StoredSettingRow {
public:
    using Table = QList<StoredSettingRow *>;

    virtual ~StoredSettingRow() = default;
    Q_DISABLE_COPY_MOVE(StoredSettingRow)

    QString name() const { return QLatin1String(m_names.name); }
    QString key() const { return QLatin1String(m_names.key); }
    QString section() const { return QLatin1String(m_names.section); }
    // Reads the value with the load rule of the setting's type.
    virtual void load(const SettingsLoadRules &rules) = 0;
    // The value in memory as it is stored; undefined when absent (the key is removed).
    virtual QJsonValue storedValue() const = 0;
    // The default as the property shows it; invalid when absent.
    virtual QVariant defaultValue() const = 0;
    // Only numbers have bounds.
    virtual std::optional<SettingBounds> bounds() const = 0;

protected:
    StoredSettingRow(Table &table, SettingNames names) : m_names(names) { table << this; }

private:
    SettingNames m_names;
};

// How a setter takes a value of type T: small ones by value, others by reference.
template <class T> using SettingParameter = std::conditional_t<std::is_trivially_copyable_v<T>, T, const T &>;

// A row of type T: an enumeration, a switch (bool), a number (double, with
// bounds), a list of texts, an optional text or an optional number. Lists
// and optionals default to empty and absent.
template <class T> class StoredSetting final : public StoredSettingRow {
public:
    StoredSetting(Table &table, SettingNames names, T fallback = {}) requires(!std::is_same_v<T, double>)
        : StoredSettingRow(table, names), m_value(fallback), m_fallback(fallback)
    {
    }
    StoredSetting(Table &table, SettingNames names, double fallback, double lower,
        double upper) requires std::is_same_v<T, double>
        : StoredSettingRow(table, names), m_value(fallback), m_fallback(fallback), m_bounds {lower, upper}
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
    const T &fallback() const { return m_fallback; }
    QVariant defaultValue() const override;
    std::optional<SettingBounds> bounds() const override;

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

template <class T> QVariant StoredSetting<T>::defaultValue() const
{
    if constexpr (std::is_same_v<T, std::optional<QString>> || std::is_same_v<T, std::optional<double>>)
        return m_fallback ? QVariant(*m_fallback) : QVariant();
    else
        return QVariant::fromValue(m_fallback);
}

template <class T> std::optional<SettingBounds> StoredSetting<T>::bounds() const
{
    if constexpr (std::is_same_v<T, double>)
        return m_bounds;
    else
        return std::nullopt;
}
