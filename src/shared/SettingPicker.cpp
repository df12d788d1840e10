/*
 * Exposes one enumeration setting of an AppSettings object to views as labelled choices plus the
 * index of the current value. Setting either the settings object or the setting name calls rebind.
 * rebind looks the name up as a Qt property, builds the option list from that enumeration's cases
 * and connects the property's notify signal to currentIndexChanged. currentIndex and choose then
 * read and write the property through that QMetaProperty, matching values as QVariants.
 */
#include "shared/SettingPicker.h"

#include "shared/AppSettings.h"
#include "shared/HoverOpenSpeed.h"
#include "shared/IslandShortcut.h"
#include "shared/NotchDisplayMode.h"
#include "shared/NotchTheme.h"
#include "shared/SearchEngine.h"

namespace {

// Builds one option per case in casesOf order, so picker index i is the i-th case. The value is
// wrapped as a QVariant so it can be compared with, and written to, the property.
template <class E> QList<SettingPicker::Option> optionsOf()
{
    QList<SettingPicker::Option> options;
    for (const auto &c : casesOf<E>())
        options << SettingPicker::Option {
            labelOf(c.value), storedText(c.value), QVariant::fromValue(c.value)};
    return options;
}

// An unlisted name gives no options, so an existing property not named here binds with an empty
// list and currentIndex stays -1.
QList<SettingPicker::Option> optionsFor(const QString &setting)
{
    if (setting == QLatin1String("theme"))
        return optionsOf<NotchTheme>();
    if (setting == QLatin1String("islandShortcut"))
        return optionsOf<IslandShortcut>();
    if (setting == QLatin1String("hoverOpenSpeed"))
        return optionsOf<HoverOpenSpeed>();
    if (setting == QLatin1String("searchEngine"))
        return optionsOf<SearchEngine>();
    if (setting == QLatin1String("displayMode"))
        return optionsOf<NotchDisplayMode>();
    return {};
}

}

SettingPicker::SettingPicker(QObject *parent) : QObject(parent) { }

void SettingPicker::setSettings(AppSettings *settings)
{
    if (m_settings == settings)
        return;
    m_settings = settings;
    rebind();
}

void SettingPicker::setSetting(const QString &setting)
{
    if (m_setting == setting)
        return;
    m_setting = setting;
    rebind();
}

QStringList SettingPicker::options() const
{
    QStringList labels;
    for (const Option &option : m_options)
        labels << option.label;
    return labels;
}

QStringList SettingPicker::keys() const
{
    QStringList keys;
    for (const Option &option : m_options)
        keys << option.key;
    return keys;
}

int SettingPicker::currentIndex() const
{
    if (!m_settings || !m_property.isValid())
        return -1;
    const QVariant current = m_property.read(m_settings);
    for (qsizetype i = 0; i < m_options.size(); ++i) {
        // A property value that matches no case's value gives -1.
        if (m_options.at(i).value == current)
            return int(i);
    }
    return -1;
}

void SettingPicker::choose(int index)
{
    if (!m_settings || !m_property.isValid() || index < 0 || index >= m_options.size())
        return;
    m_property.write(m_settings, m_options.at(index).value);
}

void SettingPicker::rebind()
{
    // Drops the previous notify connection first, so a picker rebound to another setting stops
    // reacting to the old one.
    disconnect(m_observation);
    m_options.clear();
    m_property = {};
    if (m_settings) {
        const QMetaObject *meta = m_settings->metaObject();
        const int found = meta->indexOfProperty(m_setting.toLatin1().constData());
        if (found >= 0)
            m_property = meta->property(found);
    }
    if (m_property.isValid()) {
        m_options = optionsFor(m_setting);
        const QMetaMethod notify = m_property.notifySignal();
        const int update = metaObject()->indexOfSignal("currentIndexChanged()");
        m_observation = connect(m_settings, notify, this, metaObject()->method(update));
    }
    Q_EMIT bindingChanged();
    Q_EMIT currentIndexChanged();
}
