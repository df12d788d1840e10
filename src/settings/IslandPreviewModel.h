#pragma once

#include "notch/IslandContext.h"
#include "notch/NotchHeaderModel.h"
#include "notch/NotchViewModel.h"
#include "settings/IslandPreviewGeometry.h"
#include "shared/NotchTheme.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class Clock;
class IslandRegistry;
class ReduceMotionPort;

// What the settings preview draws: the open island at the size the settings
// give, scaled into the preview, with a header of its own that stays on Home.
// Its island context asks nothing of any island.
class IslandPreviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with the settings window")
    Q_PROPERTY(double islandWidth READ islandWidth NOTIFY geometryChanged)
    Q_PROPERTY(double islandHeight READ islandHeight NOTIFY geometryChanged)
    Q_PROPERTY(double scale READ scale NOTIFY geometryChanged)
    Q_PROPERTY(double scaledWidth READ scaledWidth NOTIFY geometryChanged)
    Q_PROPERTY(double scaledHeight READ scaledHeight NOTIFY geometryChanged)
    Q_PROPERTY(double notchHeight READ notchHeight CONSTANT)
    Q_PROPERTY(double backdropBelow READ backdropBelow CONSTANT)
    Q_PROPERTY(NotchHeaderModel *header READ header CONSTANT)
    Q_PROPERTY(IslandContext *islandContext READ islandContext CONSTANT)
    // The theme shown before the last change, faded out over the new one.
    Q_PROPERTY(QString previousTheme READ previousTheme NOTIFY themeTransition)

public:
    IslandPreviewModel(AppSettings &settings, IslandRegistry &registry, Clock &clock,
        ReduceMotionPort &motion, QObject *parent = nullptr);

    double islandWidth() const { return m_geometry.width; }
    double islandHeight() const { return m_geometry.height; }
    double scale() const { return m_geometry.scale; }
    double scaledWidth() const { return m_geometry.scaledWidth; }
    double scaledHeight() const { return m_geometry.scaledHeight; }
    static double notchHeight() { return IslandPreviewGeometry::notchBandHeight; }
    static double backdropBelow() { return IslandPreviewGeometry::backdropBelow; }
    NotchHeaderModel *header() { return &m_header; }
    IslandContext *islandContext() { return &m_context; }
    QString previousTheme() const { return m_previousTheme; }

Q_SIGNALS:
    void geometryChanged();
    void themeTransition();

private:
    void updateGeometry();
    void followTheme();

    AppSettings &m_settings;
    NotchViewModel m_island;
    NotchHeaderModel m_header;
    IslandContext m_context;
    IslandPreviewGeometry m_geometry;
    NotchTheme m_theme;
    QString m_previousTheme;
};
