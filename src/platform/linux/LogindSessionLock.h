#pragma once

#include "platform/SessionLockPort.h"

#include <QDBusPendingCallWatcher>
#include <QVariantMap>
#include <functional>

// The lock state of our login session: locked while logind's LockedHint is
// set or the screen saver (freedesktop or GNOME) is active. Lockers set one
// or the other, some both; a session may lack either.
class LogindSessionLock final : public SessionLockPort {
    Q_OBJECT
public:
    explicit LogindSessionLock(QObject *parent = nullptr);

    bool isLocked() const override { return m_locked; }

private Q_SLOTS:
    void sessionPropertiesChanged(
        const QString &interface, const QVariantMap &changed, const QStringList &invalidated);
    void screenSaverActiveChanged(bool active);

private:
    void findSessionByPid();
    void sessionFound(const QString &path);
    void readLockedHint();
    void watchScreenSaver();
    void update();
    void whenFinished(const QDBusPendingCall &call, std::function<void(const QDBusPendingCall &)> handler);

    QString m_sessionPath;
    bool m_lockedHint = false;
    bool m_screenSaverActive = false;
    bool m_locked = false;
};
