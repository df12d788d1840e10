#pragma once

// The services the delegate starts at launch and stops at quit, one function
// per step, in the order the delegate calls them. LiveAppServices holds the real
// ones; a service plugs in by filling its functions there.
class AppServices {
public:
    virtual ~AppServices() = default;

    // Start-up.
    virtual void setAccessoryActivationPolicy() = 0;
    virtual void startUpdateController() = 0;
    virtual void startNowPlayingService() = 0;
    virtual void startBatteryService() = 0;
    // Reads keepsClipboardHistory: starts the poll when on, stops it when off.
    virtual void updateClipboardMonitoring() = 0;
    // Reads showsMessages: watches the database when on, else drops it and the messages.
    virtual void applyMessagesSettings() = 0;
    virtual void refreshCalendarAccessIfAuthorized() = 0;
    virtual void startScreenshotWatcher() = 0;
    virtual void stopScreenshotWatcher() = 0;
    virtual void startAudioOutputService() = 0;
    virtual void startScreenUnlockWatcher() = 0;
    virtual void startNotchManager() = 0;

    // Quit; none of these may fail, and each is a no-op for a service that never started.
    virtual void stopNotchManager() = 0;
    virtual void stopNowPlayingService() = 0;
    virtual void stopBatteryService() = 0;
    virtual void cancelClipboardCheck() = 0;
    virtual void stopMessagesWatch() = 0;
    virtual void stopAudioOutputService() = 0;
    virtual void cancelScreenUnlockWatcher() = 0;

    // The menu's "Check for Updates…".
    virtual void checkForUpdates() = 0;
};
