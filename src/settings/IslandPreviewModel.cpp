/*
 * Keeps the preview's geometry and theme in step with AppSettings. The geometry is computed at
 * construction and again whenever the width or height setting changes. Each theme change keeps the
 * text of the theme shown before it.
 */
#include "settings/IslandPreviewModel.h"

#include "shared/AppSettings.h"

IslandPreviewModel::IslandPreviewModel(
    AppSettings &settings, IslandRegistry &registry, Clock &clock, ReduceMotionPort &motion, QObject *parent)
    : QObject(parent), m_settings(settings), m_island(clock, motion), m_header(m_island, registry),
      m_geometry(IslandPreviewGeometry::of(settings.islandWidth(), settings.expandedContentHeight())),
      m_theme(settings.theme()), m_previousTheme(storedText(m_theme))
{
    connect(&settings, &AppSettings::themeChanged, this, &IslandPreviewModel::followTheme);
    connect(&settings, &AppSettings::islandWidthChanged, this, &IslandPreviewModel::updateGeometry);
    connect(&settings, &AppSettings::expandedContentHeightChanged, this, &IslandPreviewModel::updateGeometry);
}

void IslandPreviewModel::followTheme()
{
    // The old theme is stored before m_theme is overwritten, so previousTheme holds what was on
    // screen when themeTransition fires.
    m_previousTheme = storedText(m_theme);
    m_theme = m_settings.theme();
    Q_EMIT themeTransition();
}

void IslandPreviewModel::updateGeometry()
{
    m_geometry = IslandPreviewGeometry::of(m_settings.islandWidth(), m_settings.expandedContentHeight());
    Q_EMIT geometryChanged();
}
