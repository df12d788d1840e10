/*
 * Builds the tray icon and wires its menu, an AppMenuView, to the settings opener, the update
 * check and quit. The icon is made in showTrayIcon, either at once when a tray is already present
 * or later on the tray host's appeared signal; a primary click then pops the same menu at the
 * cursor.
 */
#include "app/MenuBarExtra.h"

#include "app/AppServices.h"
#include "app/CapsuleIcon.h"
#include "platform/TrayHostPort.h"
#include "shared/SettingsWindowAction.h"

#include <QCoreApplication>
#include <QCursor>

MenuBarExtra::MenuBarExtra(AppSettings &settings, AppServices &services, TrayHostPort &trayHost,
    bool offersUpdateCheck, QObject *parent)
    : QObject(parent), m_menuView(settings, offersUpdateCheck)
{
    connect(&m_menuView, &AppMenuView::settingsRequested, this, [] { openSettingsWindow(); });
    connect(&m_menuView, &AppMenuView::updateCheckRequested, this,
        [target = &services] { target->checkForUpdates(); });
    connect(&m_menuView, &AppMenuView::quitRequested, this, [] { QCoreApplication::quit(); });
    connect(&trayHost, &TrayHostPort::appeared, this, &MenuBarExtra::showTrayIcon);
    // Covers a tray that was up before the signal was connected, which the appeared signal alone
    // would miss.
    if (trayHost.isPresent())
        showTrayIcon();
}

MenuBarExtra::~MenuBarExtra() = default;

// Made once: Qt itself registers the icon again with a tray that restarts.
void MenuBarExtra::showTrayIcon()
{
    if (m_tray)
        return;
    m_tray = std::make_unique<QSystemTrayIcon>(capsuleIcon());
    m_tray->setToolTip(tr("Vanto"));
    m_tray->setContextMenu(m_menuView.menu());
    connect(m_tray.get(), &QSystemTrayIcon::activated, this, &MenuBarExtra::showMenu);
    m_tray->show();
}

void MenuBarExtra::showMenu(QSystemTrayIcon::ActivationReason reason)
{
    // A click while the menu is already shown does not pop it a second time.
    if (reason == QSystemTrayIcon::Trigger && !m_menuView.menu()->isVisible())
        m_menuView.menu()->popup(QCursor::pos());
}
