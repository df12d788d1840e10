#pragma once

#include "app/AppMenuView.h"

#include <QSystemTrayIcon>

class AppServices;

// The tray icon titled "Vanto" with the app menu, wired to its actions. A click
// on the icon opens the menu, as on a menu bar; so does the tray's own context
// click.
class MenuBarExtra : public QObject {
    Q_OBJECT
public:
    MenuBarExtra(AppSettings &settings, AppServices &services, bool offersUpdateCheck = false,
        QObject *parent = nullptr);

    QSystemTrayIcon &trayIcon() { return m_tray; }
    QMenu *menu() { return m_menuView.menu(); }

private:
    void showMenu(QSystemTrayIcon::ActivationReason reason);

    AppMenuView m_menuView;
    QSystemTrayIcon m_tray;
};
