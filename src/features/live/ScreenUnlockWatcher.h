#pragma once

#include <QObject>

class AppSettings;
class NotchAlertCenter;
class SessionLockPort;

// Raises the unlock alert each time the session leaves the lock screen.
class ScreenUnlockWatcher : public QObject {
    Q_OBJECT

public:
    static constexpr double unlockedAlertSeconds = 2.5;

    ScreenUnlockWatcher(
        SessionLockPort &lock, AppSettings &settings, NotchAlertCenter &alerts, QObject *parent = nullptr);

    void start();
    void stop();

private:
    void lockedChanged(bool locked);

    SessionLockPort &m_lock;
    AppSettings &m_settings;
    NotchAlertCenter &m_alerts;
    bool m_watching = false;
};
