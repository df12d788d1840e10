#pragma once

#include "app/AppMenuView.h"

#include <QSystemTrayIcon>
#include <memory>

class AppServices;
class TrayHostPort;

// The tray icon titled "Vanto" with the app menu, wired to its actions. A click
// on the icon opens the menu, as on a menu bar; so does the tray's own context
// click. The icon is made once the desktop has a tray: Qt chooses between the
// D-Bus tray and the XEmbed one when the icon is made, once for the whole
// process, so an icon made before a late panel would never show in it.
class MenuBarExtra : public QObject {
    Q_OBJECT
public:
    MenuBarExtra(AppSettings &settings, AppServices &services, TrayHostPort &trayHost,
        bool offersUpdateCheck = false, QObject *parent = nullptr);
    ~MenuBarExtra() override;

    // Nothing until the desktop has a tray.
    QSystemTrayIcon *trayIcon() const { return m_tray.get(); }
    QMenu *menu() { return m_menuView.menu(); }

private:
    void showTrayIcon();
    void showMenu(QSystemTrayIcon::ActivationReason reason);

    AppMenuView m_menuView;
    std::unique_ptr<QSystemTrayIcon> m_tray;
};
