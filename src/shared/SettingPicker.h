#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppSettings;

// The options of one stored enumeration, in picker order with their labels,
// bound to its setting: `setting` names the settings property ("theme",
// "islandShortcut", "hoverOpenSpeed", "searchEngine", "displayMode").
class SettingPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppSettings *settings READ settings WRITE setSettings NOTIFY bindingChanged)
    Q_PROPERTY(QString setting READ setting WRITE setSetting NOTIFY bindingChanged)
    Q_PROPERTY(QStringList options READ options NOTIFY bindingChanged)
    // The stored texts, in the same order as the options.
    Q_PROPERTY(QStringList keys READ keys NOTIFY bindingChanged)
    // -1 while no known setting is bound.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)

public:
    struct Option {
        QString label;
        QString key;
        QVariant value;
    };

    explicit SettingPicker(QObject *parent = nullptr);

    AppSettings *settings() const { return m_settings; }
    void setSettings(AppSettings *settings);
    QString setting() const { return m_setting; }
    void setSetting(const QString &setting);
    QStringList options() const;
    QStringList keys() const;
    int currentIndex() const;

    // Assigns the option at `index`; anything out of range changes nothing.
    Q_INVOKABLE void choose(int index);

Q_SIGNALS:
    void bindingChanged();
    void currentIndexChanged();

private:
    void rebind();

    QPointer<AppSettings> m_settings;
    QString m_setting;
    QList<Option> m_options;
    QMetaProperty m_property;
    QMetaObject::Connection m_observation;
};
