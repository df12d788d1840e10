/*
 * Derives the island root's outline, compact-item visibility and animation curves from the view
 * model, settings and compact model. Every source change funnels into update with the curve for
 * that change. Expand and collapse take the view model's outline animation, and compact changes
 * take the compact curve. Size and radius changes take an empty zero-length curve, so those jump.
 */
#include "notch/NotchViewState.h"

#include "notch/CompactActivityModel.h"
#include "shared/AppSettings.h"
#include "shared/Motion.h"

namespace {

// The closed shape uses these fixed radii; open uses openTopRadius on top and the settings'
// cornerRadius at the bottom.
constexpr double closedTopRadius = 6;
constexpr double closedBottomRadius = 10;
constexpr double openTopRadius = 14;

}

NotchViewState::NotchViewState(
    NotchViewModel &island, AppSettings &settings, CompactActivityModel &compact, QObject *parent)
    : QObject(parent), m_island(island), m_settings(settings), m_compact(compact)
{
    connect(&island, &NotchViewModel::isExpandedChanged, this, &NotchViewState::onExpandedChanged);
    connect(
        &compact, &CompactActivityModel::activityChanged, this, &NotchViewState::onCompactActivityChanged);
    connect(
        &compact, &CompactActivityModel::closedWidthChanged, this, &NotchViewState::onCompactActivityChanged);
    connect(&island, &NotchViewModel::notchSizeChanged, this, [this] { update({}); });
    connect(&island, &NotchViewModel::openSizeChanged, this, [this] { update({}); });
    connect(&settings, &AppSettings::cornerRadiusChanged, this, [this] { update({}); });
    connect(&island, &NotchViewModel::contentAnimationChanged, this, &NotchViewState::contentCurveChanged);
    connect(&island, &NotchViewModel::reduceMotionChanged, this, &NotchViewState::contentCurveChanged);
    // Run once so the outline holds real values before any view reads it.
    update({});
}

NotchViewState::Outline NotchViewState::outlineFor(
    bool isExpanded, QSizeF notchSize, QSizeF openSize, double closedWidth, double cornerRadius)
{
    // Example: open at 480 by 132 with radius 20 gives {480, 132, 14, 20}; closed with a 185 by 32
    // notch and closed width 220 gives {220, 32, 6, 10}.
    if (isExpanded)
        return {openSize.width(), openSize.height(), openTopRadius, cornerRadius};
    return {closedWidth, notchSize.height(), closedTopRadius, closedBottomRadius};
}

NotchViewState::Curve NotchViewState::curveFor(NotchViewModel::Animation animation)
{
    using Animation = NotchViewModel::Animation;
    switch (animation) {
    case Animation::None:
        return {};
    case Animation::OpenSpring:
        return {Motion::islandOpenDuration(), Motion::islandOpenEasing()};
    case Animation::ContentSpring:
        return {Motion::contentRevealDuration(), Motion::contentRevealEasing()};
    case Animation::CloseSpring:
        return {Motion::islandCloseDuration(), Motion::islandCloseEasing()};
    case Animation::ContentHide:
        return {Motion::contentHideDuration(), Motion::contentHideEasing()};
    case Animation::Shared:
        return {Motion::sharedDuration(), Motion::sharedEasing()};
    }
    // Reached only by a value outside the enum; returns the zero-length curve.
    return {};
}

int NotchViewState::contentDuration() const
{
    return curveFor(m_island.contentAnimation()).durationMs;
}

QEasingCurve NotchViewState::contentEasing() const
{
    return curveFor(m_island.contentAnimation()).easing;
}

bool NotchViewState::contentReveals() const
{
    return !m_island.reduceMotion();
}

void NotchViewState::onExpandedChanged()
{
    update(curveFor(m_island.outlineAnimation()));
}

void NotchViewState::onCompactActivityChanged()
{
    // Reduce Motion swaps the compact curve for the shared one, as unlessReduced does for the
    // island's springs.
    if (m_island.reduceMotion())
        update({Motion::sharedDuration(), Motion::sharedEasing()});
    else
        update({Motion::compactActivityDuration(), Motion::compactActivityEasing()});
}

void NotchViewState::update(const Curve &curve)
{
    m_outlineCurve = curve;
    // Emitted on every update, even when the outline then stays the same.
    Q_EMIT outlineCurveChanged();
    const Outline outline = outlineFor(m_island.isExpanded(), m_island.notchSize(), m_island.openSize(),
        m_compact.closedWidth(), m_settings.cornerRadius());
    // Uses the defaulted ==, so a change in any one of the four fields emits outlineChanged.
    if (outline != m_outline) {
        m_outline = outline;
        Q_EMIT outlineChanged();
    }
    // The compact item shows only while closed; opening hides it even while an activity exists.
    const bool shows = !m_island.isExpanded() && m_compact.hasActivity();
    if (shows != m_showsCompactActivity) {
        m_showsCompactActivity = shows;
        Q_EMIT showsCompactActivityChanged();
    }
}
