#include "app/LiveAppServices.h"

// Nothing to do on Linux: the island panels are dock windows that never reach a
// taskbar, and there is no application menu bar to hide.
void LiveAppServices::setAccessoryActivationPolicy() { }

void LiveAppServices::startUpdateController() { }

void LiveAppServices::startNowPlayingService() { }

void LiveAppServices::startBatteryService() { }

void LiveAppServices::updateClipboardMonitoring() { }

void LiveAppServices::applyMessagesSettings() { }

void LiveAppServices::refreshCalendarAccessIfAuthorized() { }

void LiveAppServices::startScreenshotWatcher() { }

void LiveAppServices::stopScreenshotWatcher() { }

void LiveAppServices::startAudioOutputService() { }

void LiveAppServices::startScreenUnlockWatcher() { }

void LiveAppServices::startNotchManager() { }

void LiveAppServices::stopNotchManager() { }

void LiveAppServices::stopNowPlayingService() { }

void LiveAppServices::stopBatteryService() { }

void LiveAppServices::cancelClipboardCheck() { }

void LiveAppServices::stopMessagesWatch() { }

void LiveAppServices::stopAudioOutputService() { }

void LiveAppServices::cancelScreenUnlockWatcher() { }

void LiveAppServices::checkForUpdates() { }
