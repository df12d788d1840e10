#pragma once

#include "platform/ReduceMotionPort.h"

#include <QDBusVariant>
#include <QString>

class QDBusPendingCallWatcher;

// Reduce Motion as the desktop states it: GNOME's enable-animations through the
// settings portal, then KDE's animation speed through the portal, then KDE's
// own kdeglobals file. Reads are asynchronous; until one answers, motion is on.
class PortalReduceMotion final : public ReduceMotionPort {
    Q_OBJECT
public:
    explicit PortalReduceMotion(QString kdeGlobalsPath, QObject *parent = nullptr);

    bool reduceMotion() const override { return m_reduce; }

    static QString standardKdeGlobalsPath();

private Q_SLOTS:
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void readGnome();
    void readKdeFromPortal();
    void readKdeFile();
    void set(bool reduce);

    QString m_kdeGlobalsPath;
    bool m_reduce = false;
};
