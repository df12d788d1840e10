/*
 * Reports whether animations should be reduced, from the desktop settings portal or from KDE's
 * config file. At start the GNOME key is read through the portal; if that read fails, the KDE key
 * is read through the portal, and if that fails too, the kdeglobals file is read. Later
 * SettingChanged signals for either key apply directly. set() emits changed only when the value
 * differs.
 */
#include "platform/linux/PortalReduceMotion.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString gnomeGroup = QStringLiteral("org.gnome.desktop.interface");
const QString gnomeKey = QStringLiteral("enable-animations");
const QString kdeGroup = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kdeKey = QStringLiteral("AnimationDurationFactor");

// The portal's Read wraps the value in one variant more than it declares.
QVariant unwrap(QVariant value)
{
    // The loop strips as many variant layers as there are.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

template <class OnValue, class OnError>
void readSetting(QObject *context, const QString &group, const QString &key, OnValue onValue, OnError onError)
{
    auto message = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, "Read");
    message << group << key;
    // The watcher is parented to context, and the connection uses context, so neither callback
    // runs after context is destroyed.
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message), context);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, context, [=](QDBusPendingCallWatcher *call) {
            call->deleteLater();
            const QDBusPendingReply<QDBusVariant> reply = *call;
            if (reply.isError())
                onError();
            else
                onValue(unwrap(QVariant::fromValue(reply.value())));
        });
}
}

PortalReduceMotion::PortalReduceMotion(QString kdeGlobalsPath, QObject *parent)
    : ReduceMotionPort(parent), m_kdeGlobalsPath(std::move(kdeGlobalsPath))
{
    // The signal is subscribed before any read, so a change during the reads is caught.
    QDBusConnection::sessionBus().connect(portalService, portalPath, settingsInterface, "SettingChanged",
        this, SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    readGnome();
}

QString PortalReduceMotion::standardKdeGlobalsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/kdeglobals";
}

void PortalReduceMotion::readGnome()
{
    readSetting(
        this, gnomeGroup, gnomeKey, [this](const QVariant &value) { set(!value.toBool()); },
        [this] { readKdeFromPortal(); });
}

void PortalReduceMotion::readKdeFromPortal()
{
    readSetting(
        this, kdeGroup, kdeKey, [this](const QVariant &value) { set(value.toDouble() == 0); },
        [this] { readKdeFile(); });
}

void PortalReduceMotion::readKdeFile()
{
    QSettings globals(m_kdeGlobalsPath, QSettings::IniFormat);
    // The key is read as KDE/AnimationDurationFactor. A missing file or key gives an invalid
    // value, which counts as not reduced.
    const QVariant factor = globals.value("KDE/AnimationDurationFactor");
    set(factor.isValid() && factor.toDouble() == 0);
}

void PortalReduceMotion::onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    // The signal's value may also be wrapped more deeply than declared.
    const QVariant inner = unwrap(value.variant());
    if (group == gnomeGroup && key == gnomeKey)
        set(!inner.toBool());
    else if (group == kdeGroup && key == kdeKey)
        set(inner.toDouble() == 0);
}

void PortalReduceMotion::set(bool reduce)
{
    if (m_reduce == reduce)
        return;
    m_reduce = reduce;
    Q_EMIT changed();
}
