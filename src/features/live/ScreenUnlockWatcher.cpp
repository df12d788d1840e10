/*
 * Listens to the session lock port between start() and stop(). On each unlock it shows the unlock
 * alert for unlockedAlertSeconds, if the setting is on.
 */
#include "features/live/ScreenUnlockWatcher.h"

#include "notch/NotchAlertCenter.h"
#include "platform/SessionLockPort.h"
#include "shared/AppSettings.h"

ScreenUnlockWatcher::ScreenUnlockWatcher(
    SessionLockPort &lock, AppSettings &settings, NotchAlertCenter &alerts, QObject *parent)
    : QObject(parent), m_lock(lock), m_settings(settings), m_alerts(alerts)
{
}

void ScreenUnlockWatcher::start()
{
    // The flag keeps a repeated start from connecting twice, which would raise two alerts on each
    // unlock.
    if (m_watching)
        return;
    m_watching = true;
    connect(&m_lock, &SessionLockPort::lockedChanged, this, &ScreenUnlockWatcher::lockedChanged);
}

void ScreenUnlockWatcher::stop()
{
    m_watching = false;
    // Drops every connection from the lock port to this object, not only lockedChanged.
    disconnect(&m_lock, nullptr, this, nullptr);
}

void ScreenUnlockWatcher::lockedChanged(bool locked)
{
    // The setting is read at each unlock, so turning it on or off applies to the next unlock.
    if (!locked && m_settings.showsUnlockAlert())
        m_alerts.show(NotchAlert::unlocked(), unlockedAlertSeconds);
}
