#pragma once

#include "app/AppMenuView.h"

#include <QSystemTrayIcon>
#include <QUrl>

class AppServices;

// The tray icon titled "Vanto" with the app menu, wired to its actions. A click
// on the icon opens the menu, as on a menu bar; so does the tray's own context
// click.
class MenuBarExtra : public QObject {
    Q_OBJECT
public:
    MenuBarExtra(AppSettings &settings, AppServices &services, const QUrl &updateFeed = buildUpdateFeed(),
        QObject *parent = nullptr);

    // The update feed named at build time; none by default.
    static QUrl buildUpdateFeed();

    QSystemTrayIcon &trayIcon() { return m_tray; }
    QMenu *menu() { return m_menuView.menu(); }

private:
    void showMenu(QSystemTrayIcon::ActivationReason reason);

    AppMenuView m_menuView;
    QSystemTrayIcon m_tray;
};
