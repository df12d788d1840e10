/*
 * Tracks whether any tray is present from two sources: the StatusNotifierWatcher's host flag on
 * the session bus, and the owner of the screen's XEmbed tray selection. Each source sets its own
 * flag through update(), which emits appeared() only when neither was present before and one is
 * now. A watcher changing owner resets its flag and, if there is a new owner, asks it again.
 */
#include "platform/linux/DesktopTrayHost.h"

#include "platform/linux/XcbAtoms.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbSelectionWatch.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {
const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
}

DesktopTrayHost::DesktopTrayHost(const QDBusConnection &bus, XcbConnection &x11, QObject *parent)
    : TrayHostPort(parent), m_bus(bus),
      m_watcher(watcherService, bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString &, const QString &, const QString &owner) {
            // A new or vanished watcher invalidates the old answer until the new one replies.
            setStatusNotifierHost(false);
            if (!owner.isEmpty())
                askWatcher();
        });
    // A host registering later turns the flag on without asking again.
    m_bus.connect(watcherService, watcherPath, watcherService, QStringLiteral("StatusNotifierHostRegistered"),
        this, SLOT(statusNotifierHostRegistered()));
    askWatcher();

    if (!x11.isValid())
        return;
    // Screen 0 gives the selection "_NET_SYSTEM_TRAY_S0".
    const QByteArray selection = "_NET_SYSTEM_TRAY_S" + QByteArray::number(x11.screenNumber());
    const char *const names[] = {selection.constData()};
    const auto atoms = internAtoms(x11.connection(), names);
    const xcb_window_t owner = x11.selectionWatch().watch(
        atoms[0], this, [this](xcb_window_t newOwner) { setXembedTray(newOwner != XCB_NONE); });
    // watch() returns the current owner; later changes come through the callback.
    setXembedTray(owner != XCB_NONE);
}

// Asked without waiting: a watcher that never answers leaves the tray absent.
void DesktopTrayHost::askWatcher()
{
    QDBusMessage get = QDBusMessage::createMethodCall(watcherService, watcherPath,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << watcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        finished->deleteLater();
        // A false or failed reply leaves the flag as it is; it is never cleared here.
        if (reply.isValid() && reply.value().variant().toBool())
            setStatusNotifierHost(true);
    });
}

void DesktopTrayHost::statusNotifierHostRegistered()
{
    setStatusNotifierHost(true);
}

void DesktopTrayHost::setStatusNotifierHost(bool present)
{
    update(m_statusNotifierHost, present);
}

void DesktopTrayHost::setXembedTray(bool present)
{
    update(m_xembedTray, present);
}

void DesktopTrayHost::update(bool &kind, bool present)
{
    const bool wasPresent = isPresent();
    kind = present;
    // Only absent to present is signalled; losing a tray emits nothing.
    if (!wasPresent && isPresent())
        Q_EMIT appeared();
}
