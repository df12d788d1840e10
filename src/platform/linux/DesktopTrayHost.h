#pragma once

#include "platform/TrayHostPort.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>

class XcbConnection;

// A tray of either kind: a StatusNotifierWatcher on the session bus with a
// host registered to it (KDE, and the AppIndicator extensions), or a window
// owning the screen's XEmbed tray selection (most other panels).
class DesktopTrayHost final : public TrayHostPort {
    Q_OBJECT
public:
    DesktopTrayHost(const QDBusConnection &bus, XcbConnection &x11, QObject *parent = nullptr);

    bool isPresent() const override { return m_statusNotifierHost || m_xembedTray; }

private Q_SLOTS:
    void statusNotifierHostRegistered();

private:
    void askWatcher();
    void setStatusNotifierHost(bool present);
    void setXembedTray(bool present);
    void update(bool &kind, bool present);

    QDBusConnection m_bus;
    QDBusServiceWatcher m_watcher;
    bool m_statusNotifierHost = false;
    bool m_xembedTray = false;
};
