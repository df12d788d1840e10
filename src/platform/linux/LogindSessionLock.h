#pragma once

#include "platform/SessionLockPort.h"

#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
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
    void readScreenSavers();
    void update();
    void whenFinished(const QDBusPendingCall &call, std::function<void(const QDBusPendingCall &)> handler);

    QString m_sessionPath;
    bool m_lockedHint = false;
    bool m_screenSaverActive = false;
    QDBusServiceWatcher m_screenSaverOwners;
    // A newer read, or a signal, makes the answers of an older read stale.
    quint64 m_screenSaverRead = 0;
    bool m_locked = false;
};
