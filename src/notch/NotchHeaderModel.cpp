/*
 * Adapts one island's view model for its header. Each tab carries its registered view, and the
 * unread dot follows both the registry's flag and the selected tab. A tab change animates only
 * when it comes from select(). The island is held by QPointer, so once it is gone the model
 * reports no tabs and Home.
 */
#include "notch/NotchHeaderModel.h"

#include "notch/IslandRegistry.h"
#include "notch/NotchViewModel.h"
#include "shared/Motion.h"

NotchHeaderModel::NotchHeaderModel(NotchViewModel &island, IslandRegistry &registry, QObject *parent)
    : QObject(parent), m_island(&island), m_registry(registry)
{
    // Connected before any view binds, so the animation flag is set before a view sees the new tab.
    connect(&island, &NotchViewModel::selectedTabChanged, this, [this] {
        // m_selecting is true only while select() is inside setSelectedTab, which emits this
        // signal synchronously. A change from any other source therefore turns the animation off.
        setAnimatesSelection(m_selecting);
        Q_EMIT selectedTabChanged();
        // The dot hides while the Messages tab is selected, so it must be rechecked on every tab
        // change.
        updateUnreadDot();
    });
    connect(&registry, &IslandRegistry::hasUnreadMessagesChanged, this, &NotchHeaderModel::updateUnreadDot);
    connect(&registry, &IslandRegistry::batteryIndicatorViewChanged, this,
        &NotchHeaderModel::batteryIndicatorViewChanged);
    updateUnreadDot();
}

QVariantList NotchHeaderModel::tabs() const
{
    QVariantList tabs = m_island ? m_island->tabs() : QVariantList();
    // Each entry is copied into a map and given a "view" key, looked up in the registry by the
    // entry's "tab" value.
    for (QVariant &entry : tabs) {
        QVariantMap tab = entry.toMap();
        tab.insert(
            QStringLiteral("view"), m_registry.tabView(tab.value(QStringLiteral("tab")).value<NotchTab>()));
        entry = tab;
    }
    return tabs;
}

NotchTab NotchHeaderModel::selectedTab() const
{
    return m_island ? m_island->selectedTab() : NotchTab::Home;
}

bool NotchHeaderModel::showsUnreadDot() const
{
    return m_showsUnreadDot;
}

int NotchHeaderModel::selectionDuration() const
{
    if (!m_animatesSelection)
        return 0;
    // Reduce motion is read when the click happened, not when the view asks.
    return m_reduceMotionAtSelection ? Motion::sharedDuration() : Motion::tabSelectionDuration();
}

QEasingCurve NotchHeaderModel::selectionEasing() const
{
    return m_reduceMotionAtSelection ? Motion::sharedEasing() : Motion::tabSelectionEasing();
}

QUrl NotchHeaderModel::batteryIndicatorView() const
{
    return m_registry.batteryIndicatorView();
}

void NotchHeaderModel::select(NotchTab tab)
{
    if (!m_island)
        return;
    m_reduceMotionAtSelection = m_island->reduceMotion();
    m_selecting = true;
    m_island->setSelectedTab(tab);
    m_selecting = false;
}

void NotchHeaderModel::openSettingsWindow() const
{
    m_registry.openSettingsWindow();
}

void NotchHeaderModel::setAnimatesSelection(bool animates)
{
    m_animatesSelection = animates;
    Q_EMIT selectionAnimationChanged();
}

void NotchHeaderModel::updateUnreadDot()
{
    const bool shows = m_registry.hasUnreadMessages() && selectedTab() != unreadTab();
    if (shows == m_showsUnreadDot)
        return;
    m_showsUnreadDot = shows;
    Q_EMIT showsUnreadDotChanged();
}
