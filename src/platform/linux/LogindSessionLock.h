#pragma once

#include "platform/SessionLockPort.h"

#include <QDBusPendingCallWatcher>
#include <QVariantMap>
#include <functional>

// The lock state of our login session: logind's LockedHint, which the desktop's
// locker sets. Without a logind session it falls back to the screen saver's
// ActiveChanged signal (freedesktop or GNOME).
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
    void useScreenSaver();
    void setLocked(bool locked);
    void whenFinished(const QDBusPendingCall &call, std::function<void(const QDBusPendingCall &)> handler);

    QString m_sessionPath;
    bool m_usesScreenSaver = false;
    bool m_locked = false;
};
