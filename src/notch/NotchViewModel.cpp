/*
 * Drives one island's staged open and close on a single delayed action. Expand shows the open
 * material, grows the outline, then reveals the content 0.08 s later. Collapse hides the content,
 * shrinks the outline 0.09 s later, and drops the material 0.5 s after that. Each flag setter
 * records its animation just before flipping its flag, and under Reduce Motion the springs become
 * Shared.
 */
#include "notch/NotchViewModel.h"

#include "platform/ReduceMotionPort.h"

#include <QVariantMap>

namespace {

constexpr double contentRevealDelay = 0.08;
constexpr double contentHideDuration = 0.09;
constexpr double materialHoldAfterShrink = 0.5;

}

NotchViewModel::NotchViewModel(Clock &clock, ReduceMotionPort &motion, QObject *parent)
    : QObject(parent), m_motion(motion), m_transition(clock, this)
{
    // Forwarded so QML bindings on reduceMotion re-read the port.
    connect(&m_motion, &ReduceMotionPort::changed, this, &NotchViewModel::reduceMotionChanged);
}

void NotchViewModel::setSelectedTab(NotchTab tab)
{
    if (m_selectedTab == tab)
        return;
    m_selectedTab = tab;
    Q_EMIT selectedTabChanged();
}

void NotchViewModel::setPendingSearchFocus(bool pending)
{
    if (m_pendingSearchFocus == pending)
        return;
    m_pendingSearchFocus = pending;
    Q_EMIT pendingSearchFocusChanged();
}

void NotchViewModel::setNotchSize(QSizeF size)
{
    if (m_notchSize == size)
        return;
    m_notchSize = size;
    Q_EMIT notchSizeChanged();
}

void NotchViewModel::setOpenSize(QSizeF size)
{
    if (m_openSize == size)
        return;
    m_openSize = size;
    Q_EMIT openSizeChanged();
}

// Builds one map per tab, in the order of NotchTabs::allTabs, with the keys tab, label and
// symbolName.
QVariantList NotchViewModel::tabs() const
{
    QVariantList list;
    for (NotchTab tab : NotchTabs::allTabs()) {
        list << QVariantMap {
            {"tab", QVariant::fromValue(tab)},
            {"label", NotchTabs::label(tab)},
            {"symbolName", NotchTabs::symbolName(tab)},
        };
    }
    return list;
}

bool NotchViewModel::reduceMotion() const
{
    return m_motion.reduceMotion();
}

void NotchViewModel::expand()
{
    // Cancelling first matters when a collapse is in flight: otherwise its pending drop of the
    // material could fire while the island is open again.
    m_transition.cancel();
    setShowsOpenMaterial(true);
    setIsExpanded(true, unlessReduced(Animation::OpenSpring));
    m_transition.start(
        contentRevealDelay, [this] { setIsContentVisible(true, unlessReduced(Animation::ContentSpring)); });
}

void NotchViewModel::collapse()
{
    // Cancels a pending content reveal, so an expand interrupted within 0.08 s does not show
    // content on a closing island.
    m_transition.cancel();
    setIsContentVisible(false, Animation::ContentHide);
    m_transition.start(contentHideDuration, [this] { shrinkOutline(); });
}

void NotchViewModel::shrinkOutline()
{
    setIsExpanded(false, unlessReduced(Animation::CloseSpring));
    // Started from inside the shrink stage's callback, so a cancel before the shrink also stops
    // this stage.
    m_transition.start(materialHoldAfterShrink, [this] { setShowsOpenMaterial(false); });
}

void NotchViewModel::cancelTransition()
{
    m_transition.cancel();
}

void NotchViewModel::setOnDismissRequest(std::function<void()> onDismissRequest)
{
    m_onDismissRequest = std::move(onDismissRequest);
}

void NotchViewModel::requestDismiss() const
{
    if (m_onDismissRequest)
        m_onDismissRequest();
}

void NotchViewModel::setIsExpanded(bool expanded, Animation animation)
{
    if (m_isExpanded == expanded)
        return;
    // Set before the flag so handlers of isExpandedChanged, such as NotchViewState's, read the new
    // curve rather than the previous one.
    setOutlineAnimation(animation);
    m_isExpanded = expanded;
    Q_EMIT isExpandedChanged();
}

void NotchViewModel::setIsContentVisible(bool visible, Animation animation)
{
    if (m_isContentVisible == visible)
        return;
    setContentAnimation(animation);
    m_isContentVisible = visible;
    Q_EMIT isContentVisibleChanged();
}

void NotchViewModel::setShowsOpenMaterial(bool shows)
{
    if (m_showsOpenMaterial == shows)
        return;
    m_showsOpenMaterial = shows;
    Q_EMIT showsOpenMaterialChanged();
}

void NotchViewModel::setOutlineAnimation(Animation animation)
{
    if (m_outlineAnimation == animation)
        return;
    m_outlineAnimation = animation;
    Q_EMIT outlineAnimationChanged();
}

void NotchViewModel::setContentAnimation(Animation animation)
{
    if (m_contentAnimation == animation)
        return;
    m_contentAnimation = animation;
    Q_EMIT contentAnimationChanged();
}

NotchViewModel::Animation NotchViewModel::unlessReduced(Animation spring) const
{
    // With Reduce Motion on, OpenSpring, ContentSpring and CloseSpring all become Shared;
    // ContentHide is passed directly and is never replaced.
    return m_motion.reduceMotion() ? Animation::Shared : spring;
}
