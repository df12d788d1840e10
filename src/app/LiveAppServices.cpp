#include "app/LiveAppServices.h"

#include "features/live/NowPlayingService.h"
#include "notch/NotchManager.h"

LiveAppServices::LiveAppServices(NowPlayingService &nowPlaying, NotchManager &notchManager)
    : m_nowPlaying(nowPlaying), m_notchManager(notchManager)
{
}

// Nothing to do on Linux: the island panels are dock windows that never reach a
// taskbar, and there is no application menu bar to hide.
void LiveAppServices::setAccessoryActivationPolicy() { }

void LiveAppServices::startUpdateController() { }

void LiveAppServices::startNowPlayingService()
{
    m_nowPlaying.start();
}

void LiveAppServices::startBatteryService() { }

void LiveAppServices::updateClipboardMonitoring() { }

void LiveAppServices::applyMessagesSettings() { }

void LiveAppServices::refreshCalendarAccessIfAuthorized() { }

void LiveAppServices::startScreenshotWatcher() { }

void LiveAppServices::stopScreenshotWatcher() { }

void LiveAppServices::startAudioOutputService() { }

void LiveAppServices::startScreenUnlockWatcher() { }

void LiveAppServices::startNotchManager()
{
    m_notchManager.start();
}

void LiveAppServices::stopNotchManager()
{
    m_notchManager.stop();
}

void LiveAppServices::stopNowPlayingService()
{
    m_nowPlaying.stop();
}

void LiveAppServices::stopBatteryService() { }

void LiveAppServices::cancelClipboardCheck() { }

void LiveAppServices::stopMessagesWatch() { }

void LiveAppServices::stopAudioOutputService() { }

void LiveAppServices::cancelScreenUnlockWatcher() { }

void LiveAppServices::checkForUpdates() { }
