#pragma once

#include "app/AppServices.h"
#include "shared/AppSettings.h"

#include <QStringList>

// Remembers every step in the order it ran; the settings-driven actions note
// the value they saw.
class RecordingAppServices final : public AppServices {
public:
    explicit RecordingAppServices(const AppSettings &settings) : m_settings(settings) { }

    void setAccessoryActivationPolicy() override { steps << "setAccessoryActivationPolicy"; }
    void startUpdateController() override { steps << "startUpdateController"; }
    void startNowPlayingService() override { steps << "startNowPlayingService"; }
    void startBatteryService() override { steps << "startBatteryService"; }
    void updateClipboardMonitoring() override
    {
        steps << seen("updateClipboardMonitoring", m_settings.keepsClipboardHistory());
    }
    void applyMessagesSettings() override
    {
        steps << seen("applyMessagesSettings", m_settings.showsMessages());
    }
    void refreshCalendarAccessIfAuthorized() override { steps << "refreshCalendarAccessIfAuthorized"; }
    void startScreenshotWatcher() override { steps << "startScreenshotWatcher"; }
    void stopScreenshotWatcher() override { steps << "stopScreenshotWatcher"; }
    void startAudioOutputService() override { steps << "startAudioOutputService"; }
    void startScreenUnlockWatcher() override { steps << "startScreenUnlockWatcher"; }
    void startNotchManager() override { steps << "startNotchManager"; }

    void stopNotchManager() override { steps << "stopNotchManager"; }
    void stopNowPlayingService() override { steps << "stopNowPlayingService"; }
    void stopBatteryService() override { steps << "stopBatteryService"; }
    void cancelClipboardCheck() override { steps << "cancelClipboardCheck"; }
    void stopMessagesWatch() override { steps << "stopMessagesWatch"; }
    void stopAudioOutputService() override { steps << "stopAudioOutputService"; }
    void cancelScreenUnlockWatcher() override { steps << "cancelScreenUnlockWatcher"; }

    void checkForUpdates() override { steps << "checkForUpdates"; }

    static QStringList quitSteps()
    {
        return {"stopNotchManager", "stopNowPlayingService", "stopBatteryService", "cancelClipboardCheck",
            "stopMessagesWatch", "stopAudioOutputService", "cancelScreenUnlockWatcher"};
    }

    QStringList steps;

private:
    static QString seen(const char *step, bool value)
    {
        return QString("%1(%2)").arg(step, value ? "on" : "off");
    }

    const AppSettings &m_settings;
};
