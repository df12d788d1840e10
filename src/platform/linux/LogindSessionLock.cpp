/*
 * Follows whether this login session is locked from two sources: the logind session's LockedHint
 * on the system bus, and the Active state of the screen savers on the session bus. update() ORs
 * the two and emits lockedChanged only when the result differs from the last one. The session
 * object is found from XDG_SESSION_ID, then by process id; if both fail, only the screen savers
 * are followed. Every D-Bus call is asynchronous and its answer runs through whenFinished.
 */
#include "LogindSessionLock.h"
#include "platform/linux/DBusProperties.h"

#include "LayerLog.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <memory>
#include <unistd.h>

namespace {

const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString lockedHint = QStringLiteral("LockedHint");

struct ScreenSaver {
    QString service;
    QString path;
};

// Two entries share the org.freedesktop.ScreenSaver service at different object paths, so there
// are three savers but only two distinct services.
const QList<ScreenSaver> screenSavers {
    {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver")},
    {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/ScreenSaver")},
    {QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver")},
};

QDBusPendingCall callManager(const QString &method, const QVariant &argument)
{
    QDBusMessage message
        = QDBusMessage::createMethodCall(logindService, logindPath, managerInterface, method);
    message << argument;
    return QDBusConnection::systemBus().asyncCall(message);
}

}

LogindSessionLock::LogindSessionLock(QObject *parent) : SessionLockPort(parent)
{
    // The screen savers are watched before the session lookup starts, so they are followed even
    // when no session is found.
    watchScreenSaver();
    const QString sessionId = qEnvironmentVariable("XDG_SESSION_ID");
    if (sessionId.isEmpty()) {
        findSessionByPid();
        return;
    }
    // A failed GetSession, for example for an id that logind does not know, falls back to the
    // lookup by process id.
    whenFinished(callManager(QStringLiteral("GetSession"), sessionId), [this](const QDBusPendingCall &call) {
        const QDBusPendingReply<QDBusObjectPath> reply = call;
        reply.isError() ? findSessionByPid() : sessionFound(reply.value().path());
    });
}

void LogindSessionLock::findSessionByPid()
{
    // The argument travels inside a QVariant, whose type sets the D-Bus type, so the pid is sent
    // as an unsigned 32-bit value.
    const auto pid = quint32(::getpid());
    whenFinished(callManager(QStringLiteral("GetSessionByPID"), pid), [this](const QDBusPendingCall &call) {
        const QDBusPendingReply<QDBusObjectPath> reply = call;
        if (reply.isError())
            qCDebug(layerLog, "No logind session (%s): following the screen saver alone",
                qPrintable(reply.error().message()));
        else
            sessionFound(reply.value().path());
    });
}

void LogindSessionLock::sessionFound(const QString &path)
{
    m_sessionPath = path;
    // Subscribing before the first read means that no change made after the read starts goes
    // unheard.
    QDBusConnection::systemBus().connect(logindService, path, propertiesInterface,
        QStringLiteral("PropertiesChanged"), this,
        SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    readLockedHint();
}

void LogindSessionLock::readLockedHint()
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        logindService, m_sessionPath, propertiesInterface, QStringLiteral("Get"));
    message << sessionInterface << lockedHint;
    whenFinished(QDBusConnection::systemBus().asyncCall(message), [this](const QDBusPendingCall &call) {
        const QDBusPendingReply<QDBusVariant> reply = call;
        if (reply.isError()) {
            qCWarning(layerLog, "Reading whether the session is locked failed: %s",
                qPrintable(reply.error().message()));
        } else {
            // A value that is not a bool reads as false, i.e. not locked.
            m_lockedHint = reply.value().variant().toBool();
            update();
        }
    });
}

void LogindSessionLock::sessionPropertiesChanged(
    const QString &interface, const QVariantMap &changed, const QStringList &invalidated)
{
    if (interface != sessionInterface) {
        return;
    }
    // A changed value is taken directly. An invalidated one comes without its value, so it is
    // fetched again.
    if (changed.contains(lockedHint)) {
        m_lockedHint = changed.value(lockedHint).toBool();
        update();
    } else if (invalidated.contains(lockedHint)) {
        readLockedHint();
    }
}

// A screen saver that quits while active sends no signal, and one that starts
// again may start active: every change of owner reads them all again.
void LogindSessionLock::watchScreenSaver()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (const ScreenSaver &saver : screenSavers) {
        bus.connect(saver.service, saver.path, saver.service, QStringLiteral("ActiveChanged"), this,
            SLOT(screenSaverActiveChanged(bool)));
        // The service is added only once, although two entries name it.
        if (!m_screenSaverOwners.watchedServices().contains(saver.service))
            m_screenSaverOwners.addWatchedService(saver.service);
    }
    m_screenSaverOwners.setConnection(bus);
    m_screenSaverOwners.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    connect(&m_screenSaverOwners, &QDBusServiceWatcher::serviceOwnerChanged, this,
        &LogindSessionLock::readScreenSavers);
    readScreenSavers();
}

// Active while any of them says so; one that does not answer is not active.
void LogindSessionLock::readScreenSavers()
{
    // Each read gets a new number. Only answers that still carry the latest number may write the
    // result.
    const quint64 read = ++m_screenSaverRead;
    // The counter and the flag are shared by the three reply handlers. Each handler folds in its
    // answer, and only the last one to arrive writes the result. Example: the answers error, false
    // and true give active.
    auto unanswered = std::make_shared<qsizetype>(screenSavers.size());
    auto active = std::make_shared<bool>(false);
    for (const ScreenSaver &saver : screenSavers) {
        const auto message = QDBusMessage::createMethodCall(
            saver.service, saver.path, saver.service, QStringLiteral("GetActive"));
        whenFinished(QDBusConnection::sessionBus().asyncCall(message),
            [this, read, unanswered, active](const QDBusPendingCall &call) {
                const QDBusPendingReply<bool> reply = call;
                *active = *active || (!reply.isError() && reply.value());
                // After a newer read or an ActiveChanged signal, the last answer of this read
                // finds a different number and is dropped.
                if (--*unanswered > 0 || read != m_screenSaverRead)
                    return;
                m_screenSaverActive = *active;
                update();
            });
    }
}

void LogindSessionLock::screenSaverActiveChanged(bool active)
{
    // Bumping the counter makes any read already under way stale, so its answers cannot overwrite
    // this signal.
    ++m_screenSaverRead;
    m_screenSaverActive = active;
    update();
}

void LogindSessionLock::update()
{
    // m_locked starts false, so an unlocked first result emits nothing.
    const bool locked = m_lockedHint || m_screenSaverActive;
    if (m_locked != locked) {
        m_locked = locked;
        Q_EMIT lockedChanged(locked);
    }
}

void LogindSessionLock::whenFinished(
    const QDBusPendingCall &call, std::function<void(const QDBusPendingCall &)> handler)
{
    // The watcher is parented to this object, and the connection uses this as context, so no
    // handler runs after this object is destroyed.
    auto *watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, handler = std::move(handler)] {
        // deleteLater defers deletion to the event loop, so *watcher stays valid while the handler
        // reads it.
        watcher->deleteLater();
        handler(*watcher);
    });
}
