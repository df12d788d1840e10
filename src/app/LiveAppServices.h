#pragma once

#include "app/AppServices.h"

class NotchManager;
class NowPlayingService;

// The process's services. Steps whose service does not exist yet do nothing.
class LiveAppServices final : public AppServices {
public:
    LiveAppServices(NowPlayingService &nowPlaying, NotchManager &notchManager);

    void setAccessoryActivationPolicy() override;
    void startUpdateController() override;
    void startNowPlayingService() override;
    void startBatteryService() override;
    void updateClipboardMonitoring() override;
    void applyMessagesSettings() override;
    void refreshCalendarAccessIfAuthorized() override;
    void startScreenshotWatcher() override;
    void stopScreenshotWatcher() override;
    void startAudioOutputService() override;
    void startScreenUnlockWatcher() override;
    void startNotchManager() override;

    void stopNotchManager() override;
    void stopNowPlayingService() override;
    void stopBatteryService() override;
    void cancelClipboardCheck() override;
    void stopMessagesWatch() override;
    void stopAudioOutputService() override;
    void cancelScreenUnlockWatcher() override;

    void checkForUpdates() override;

private:
    NowPlayingService &m_nowPlaying;
    NotchManager &m_notchManager;
};
