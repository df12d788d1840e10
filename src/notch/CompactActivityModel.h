/*
 * Declares the QML-facing model of one island's compact item. It stores only the current
 * CompactActivity and the closed width, and derives every other property from them. Properties
 * that notify with activityChanged are read from m_activity. The closed width has its own signal
 * because the notch size can change it alone. The colour lists follow the theme. The model holds
 * references to the settings, the alert centre, the registry and the island view model, so it must
 * not outlive any of them.
 */
#pragma once

#include "notch/AlertAppearance.h"
#include "notch/CompactActivity.h"

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class CompactActivitySources;
class IslandRegistry;
class NotchAlertCenter;
class NotchViewModel;

// The compact item of one island, recomputed whenever an input changes and
// announced only when the item or the closed width really changed.
class CompactActivityModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its island")
    Q_PROPERTY(bool hasActivity READ hasActivity NOTIFY activityChanged)
    Q_PROPERTY(Kind kind READ kind NOTIFY activityChanged)
    Q_PROPERTY(double sideWidth READ sideWidth NOTIFY activityChanged)
    Q_PROPERTY(QUrl sideView READ sideView NOTIFY activityChanged)
    Q_PROPERTY(AlertAppearance alert READ alert NOTIFY activityChanged)
    Q_PROPERTY(UpcomingMeeting meeting READ meeting NOTIFY activityChanged)
    Q_PROPERTY(double closedWidth READ closedWidth NOTIFY closedWidthChanged)
    Q_PROPERTY(QVariantList accentColors READ accentColors NOTIFY accentColorsChanged)
    Q_PROPERTY(QVariantList alertSymbolColors READ alertSymbolColors NOTIFY alertColorsChanged)
    Q_PROPERTY(QVariantList alertTextColors READ alertTextColors NOTIFY alertColorsChanged)

public:
    enum class Kind { None, Alert, Meeting, Timer, Music };
    Q_ENUM(Kind)
    enum class Edge { Leading, Trailing };
    Q_ENUM(Edge)

    // The item's inputs and side views come from the registry.
    CompactActivityModel(AppSettings &settings, NotchAlertCenter &alerts, IslandRegistry &registry,
        NotchViewModel &island, QObject *parent = nullptr);

    std::optional<CompactActivity> activity() const { return m_activity; }
    bool hasActivity() const { return m_activity.has_value(); }
    Kind kind() const;
    // Computed on each read rather than stored, which is why it notifies with activityChanged.
    double sideWidth() const { return CompactActivity::sideWidth(m_activity); }
    QUrl sideView() const;
    AlertAppearance alert() const;
    UpcomingMeeting meeting() const;
    double closedWidth() const { return m_closedWidth; }
    QVariantList accentColors() const;
    // One colour, or the accent colours of a gradient.
    QVariantList alertSymbolColors() const;
    QVariantList alertTextColors() const;

Q_SIGNALS:
    void activityChanged();
    void closedWidthChanged();
    void accentColorsChanged();
    void alertColorsChanged();

private:
    void recompute();
    void updateClosedWidth();
    QVariantList colorsOf(AlertAppearance::Paint paint) const;

    AppSettings &m_settings;
    NotchAlertCenter &m_alerts;
    IslandRegistry &m_registry;
    // Taken from the registry at construction; its changed signal triggers a recompute.
    CompactActivitySources &m_sources;
    NotchViewModel &m_island;
    // Empty when no item qualifies; then kind is None and sideWidth is 0.
    std::optional<CompactActivity> m_activity;
    // Starts at 0 and is set by the constructor's first recompute.
    double m_closedWidth = 0;
};
