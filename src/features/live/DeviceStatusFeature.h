#pragma once

#include "features/live/AudioOutputService.h"
#include "features/live/BatteryService.h"
#include "features/live/BatteryViewModel.h"
#include "features/live/ScreenUnlockWatcher.h"
#include "notch/Feature.h"

#include <QtQml/qqmlregistration.h>

class IslandRegistry;
class QJSEngine;
class QQmlEngine;

// The machine's status: the battery, the audio output and the screen lock,
// each raising its alert beside the closed notch, and the header's battery
// indicator, whose view models it makes as the QML singleton DeviceStatusFeature.
// Each watcher runs from its start-up step to its quit step.
class DeviceStatusFeature : public Feature {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Ports {
        PowerSourcePort &power;
        AudioOutputPort &audio;
        SessionLockPort &sessionLock;
    };

    DeviceStatusFeature(IslandRegistry &registry, AppSettings &settings, NotchAlertCenter &alerts,
        Ports ports, QObject *parent = nullptr);

    // The QML engine asks for the singleton here; it never owns it.
    static DeviceStatusFeature *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    void startUp(StartUpStep step) override;
    void quit(QuitStep step) override;

    BatteryService &battery() { return m_battery; }
    AudioOutputService &audioOutput() { return m_audioOutput; }

    // Each view model lives as long as its view (`owner`).
    Q_INVOKABLE BatteryViewModel *makeBatteryViewModel(QObject *owner);

private:
    AppSettings &m_settings;
    BatteryService m_battery;
    AudioOutputService m_audioOutput;
    ScreenUnlockWatcher m_unlockWatcher;
};
