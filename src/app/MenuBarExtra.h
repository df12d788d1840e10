#pragma once

#include "app/AppMenuView.h"

#include <QSystemTrayIcon>

class AppServices;

// The tray icon titled "Vanto" with the app menu, wired to its actions.
class MenuBarExtra : public QObject {
    Q_OBJECT
public:
    MenuBarExtra(AppSettings &settings, AppServices &services, QObject *parent = nullptr);

    QSystemTrayIcon &trayIcon() { return m_tray; }
    QMenu *menu() { return m_menuView.menu(); }

private:
    AppMenuView m_menuView;
    QSystemTrayIcon m_tray;
};
