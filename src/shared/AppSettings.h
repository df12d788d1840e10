#pragma once

#include "platform/DefaultsStorePort.h"
#include "shared/SettingsTable.h"
#include "shared/StoredSetting.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#define VANTO_SETTING_PROPERTY(Type, name, Name, ...)                                                        \
    Q_PROPERTY(Type name READ name WRITE set##Name NOTIFY name##Changed)
#define VANTO_SETTING_NO_PROPERTY(...)
#define VANTO_SETTING_ACCESSORS(Type, name, Name, ...)                                                       \
    Type name() const                                                                                        \
    {                                                                                                        \
        return m_##name.value();                                                                             \
    }                                                                                                        \
    void set##Name(SettingParameter<Type> value);
#define VANTO_SETTING_SIGNAL(Type, name, ...) void name##Changed();
#define VANTO_SETTING_ROW(Type, name, Name, key, section, ...)                                               \
    StoredSetting<Type> m_##name {m_table, {#name, key, section}, __VA_ARGS__};

// The user's configuration. Loaded once from the defaults store with forgiving
// rules (wrong kinds fall back to defaults, numbers are clamped in memory only);
// every assignment is written at once, observers hear only real changes. Each
// setting is one row of the settings table (SettingsTable.h); its getter,
// setter, change signal and property are made from that row.
class AppSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Loaded once by the app")
    VANTO_SETTINGS(VANTO_SETTING_PROPERTY, VANTO_SETTING_NO_PROPERTY)
    Q_PROPERTY(double expandedContentHeight READ expandedContentHeight NOTIFY expandedContentHeightChanged)

public:
    // Without notch information from the screens the island defaults to the main screen.
    AppSettings(DefaultsStorePort &defaults, bool screensReportNotches, QObject *parent = nullptr);

    VANTO_SETTINGS(VANTO_SETTING_ACCESSORS, VANTO_SETTING_ACCESSORS)
    double expandedContentHeight() const;
    // The rows in table order, for the tests that go through every setting.
    QList<const StoredSettingRow *> storedSettings() const;

    // The table as the settings form reads it, by property name. An unknown
    // name gives an invalid default, NaN bounds and no section.
    Q_INVOKABLE QVariant defaultValue(const QString &name) const;
    // NaN for anything but a number.
    Q_INVOKABLE double lowerBound(const QString &name) const;
    Q_INVOKABLE double upperBound(const QString &name) const;
    Q_INVOKABLE QString sectionOf(const QString &name) const;
    Q_INVOKABLE QStringList settingNames() const;
    // In table order.
    Q_INVOKABLE QStringList settingsInSection(const QString &section) const;
    Q_INVOKABLE void resetToDefault(const QString &name);
    // For what a user types or pastes: rounded to whole points, halves away
    // from zero, and kept within the number's bounds (NaN gives the lower one).
    Q_INVOKABLE void setClamped(const QString &name, double value);

Q_SIGNALS:
    VANTO_SETTINGS(VANTO_SETTING_SIGNAL, VANTO_SETTING_SIGNAL)
    void expandedContentHeightChanged();

private:
    template <class T> void assign(StoredSetting<T> &setting, const T &value, void (AppSettings::*changed)());
    // Calls visit(row, setter) for the setting with that property name, if any.
    template <class Visit> void visitSetting(const QString &name, Visit visit);
    const StoredSettingRow *rowNamed(const QString &name) const;
    void updateExpandedContentHeight();

    DefaultsStorePort &m_defaults;
    // Each row adds itself, so the table holds them in the stored order.
    StoredSettingRow::Table m_table;
    VANTO_SETTINGS(VANTO_SETTING_ROW, VANTO_SETTING_ROW)
    double m_expandedContentHeight = 0;
};

#undef VANTO_SETTING_PROPERTY
#undef VANTO_SETTING_NO_PROPERTY
#undef VANTO_SETTING_ACCESSORS
#undef VANTO_SETTING_SIGNAL
#undef VANTO_SETTING_ROW
