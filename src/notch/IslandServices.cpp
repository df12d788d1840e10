/*
 * Holds the links from the header to things beyond the island. Each setter emits its change signal
 * only when the value differs, and openSettingsWindow does nothing until a callback is set.
 */
#include "notch/IslandServices.h"

void IslandServices::setOpenSettingsWindow(std::function<void()> open)
{
    m_openSettingsWindow = std::move(open);
}

void IslandServices::openSettingsWindow() const
{
    if (m_openSettingsWindow)
        m_openSettingsWindow();
}

void IslandServices::setHasUnreadMessages(bool hasUnread)
{
    if (m_hasUnreadMessages == hasUnread)
        return;
    m_hasUnreadMessages = hasUnread;
    Q_EMIT hasUnreadMessagesChanged();
}

void IslandServices::setBatteryIndicatorView(const QUrl &view)
{
    if (m_batteryIndicatorView == view)
        return;
    m_batteryIndicatorView = view;
    Q_EMIT batteryIndicatorViewChanged();
}
