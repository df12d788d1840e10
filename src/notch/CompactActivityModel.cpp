/*
 * Exposes the chosen compact item of one island to QML. The constructor connects every input (the
 * alert centre, the shared sources, three settings and the notch size) to recompute() or
 * updateClosedWidth(). It then runs recompute() once, so the properties hold values before QML
 * first reads them. recompute() builds an Inputs snapshot, lets CompactActivity choose, and emits
 * activityChanged only when the choice differs. Derived values, such as the alert appearance and
 * the colour lists, are computed afresh on each read from m_activity and the theme.
 */
#include "notch/CompactActivityModel.h"

#include "notch/IslandRegistry.h"
#include "notch/NotchAlertCenter.h"
#include "notch/NotchViewModel.h"
#include "shared/AppSettings.h"

CompactActivityModel::CompactActivityModel(AppSettings &settings, NotchAlertCenter &alerts,
    IslandRegistry &registry, NotchViewModel &island, QObject *parent)
    : QObject(parent), m_settings(settings), m_alerts(alerts), m_registry(registry),
      m_sources(registry.compactSources()), m_island(island)
{
    connect(&alerts, &NotchAlertCenter::currentChanged, this, &CompactActivityModel::recompute);
    connect(&m_sources, &CompactActivitySources::changed, this, &CompactActivityModel::recompute);
    connect(&settings, &AppSettings::showsMeetingRemindersChanged, this, &CompactActivityModel::recompute);
    connect(&settings, &AppSettings::showsTimerInNotchChanged, this, &CompactActivityModel::recompute);
    connect(&settings, &AppSettings::showsMusicInNotchChanged, this, &CompactActivityModel::recompute);
    // A theme change alters only colours, so it refreshes the colour lists without recomputing the
    // activity.
    connect(&settings, &AppSettings::themeChanged, this, &CompactActivityModel::accentColorsChanged);
    connect(&settings, &AppSettings::themeChanged, this, &CompactActivityModel::alertColorsChanged);
    // The alert colours depend on the current alert's paints, so a new activity must refresh them
    // as well.
    connect(this, &CompactActivityModel::activityChanged, this, &CompactActivityModel::alertColorsChanged);
    // A new notch size changes only the closed width, never which item is shown.
    connect(&island, &NotchViewModel::notchSizeChanged, this, &CompactActivityModel::updateClosedWidth);
    recompute();
}

CompactActivityModel::Kind CompactActivityModel::kind() const
{
    if (!m_activity)
        return Kind::None;
    // Maps the inner kind onto the QML enum, whose extra None value stands for no activity at all.
    switch (m_activity->kind) {
    case CompactActivity::Kind::Alert:
        return Kind::Alert;
    case CompactActivity::Kind::Meeting:
        return Kind::Meeting;
    case CompactActivity::Kind::Timer:
        return Kind::Timer;
    case CompactActivity::Kind::Music:
        return Kind::Music;
    }
    return Kind::None;
}

QUrl CompactActivityModel::sideView() const
{
    return m_activity ? m_registry.compactSideView(m_activity->kind) : QUrl();
}

AlertAppearance CompactActivityModel::alert() const
{
    // With no alert, a default appearance is returned: empty strings, White paints, no effect and
    // no level bar.
    return m_activity && m_activity->alert ? AlertAppearance::of(*m_activity->alert) : AlertAppearance {};
}

UpcomingMeeting CompactActivityModel::meeting() const
{
    return m_activity && m_activity->meeting ? *m_activity->meeting : UpcomingMeeting {};
}

QVariantList CompactActivityModel::accentColors() const
{
    QVariantList colors;
    // Wraps the theme's accent colours as variants so QML can read them as a list.
    for (const QColor &color : NotchThemes::accentColors(m_settings.theme()))
        colors << color;
    return colors;
}

QVariantList CompactActivityModel::alertSymbolColors() const
{
    return colorsOf(alert().symbolPaint);
}

QVariantList CompactActivityModel::alertTextColors() const
{
    return colorsOf(alert().textPaint);
}

QVariantList CompactActivityModel::colorsOf(AlertAppearance::Paint paint) const
{
    switch (paint) {
    case AlertAppearance::Paint::White:
        return {NotchThemes::primaryText()};
    case AlertAppearance::Paint::Green:
        // Green is a fixed colour, the same under every theme.
        return {QColor::fromRgbF(0.3f, 0.9f, 0.45f)};
    case AlertAppearance::Paint::AccentGradient:
        return accentColors();
    }
    // Reached only for a paint outside the enumeration; it falls back to the primary text colour.
    return {NotchThemes::primaryText()};
}

void CompactActivityModel::recompute()
{
    CompactActivity::Inputs inputs;
    inputs.alert = m_alerts.current();
    inputs.upcomingMeeting = m_sources.upcomingMeeting();
    inputs.timerIsIdle = m_sources.timerIsIdle();
    inputs.isPlaying = m_sources.isPlaying();
    inputs.hasTrack = m_sources.hasTrack();
    inputs.showsMeetingReminders = m_settings.showsMeetingReminders();
    inputs.showsTimerInNotch = m_settings.showsTimerInNotch();
    inputs.showsMusicInNotch = m_settings.showsMusicInNotch();

    const auto activity = CompactActivity::current(inputs);
    // Compares the whole CompactActivity, alert and meeting included, so a changed alert of the
    // same kind still notifies.
    if (activity != m_activity) {
        m_activity = activity;
        Q_EMIT activityChanged();
    }
    // Runs even when the activity is unchanged; updateClosedWidth() itself skips the signal when
    // the width stays equal.
    updateClosedWidth();
}

void CompactActivityModel::updateClosedWidth()
{
    const double width = CompactActivity::closedWidth(m_island.notchSize().width(), m_activity);
    // An equal width returns without a signal, so a recompute that changes nothing stays silent.
    if (width == m_closedWidth)
        return;
    m_closedWidth = width;
    Q_EMIT closedWidthChanged();
}
