#include "app/MenuBarExtra.h"

#include "app/AppServices.h"
#include "app/CapsuleIcon.h"
#include "shared/SettingsWindowAction.h"

#include <QCoreApplication>
#include <QCursor>

MenuBarExtra::MenuBarExtra(
    AppSettings &settings, AppServices &services, bool offersUpdateCheck, QObject *parent)
    : QObject(parent), m_menuView(settings, offersUpdateCheck)
{
    m_tray.setIcon(capsuleIcon());
    m_tray.setToolTip(tr("Vanto"));
    m_tray.setContextMenu(m_menuView.menu());
    connect(&m_menuView, &AppMenuView::settingsRequested, this, [] { openSettingsWindow(); });
    connect(&m_menuView, &AppMenuView::updateCheckRequested, this,
        [target = &services] { target->checkForUpdates(); });
    connect(&m_menuView, &AppMenuView::quitRequested, this, [] { QCoreApplication::quit(); });
    connect(&m_tray, &QSystemTrayIcon::activated, this, &MenuBarExtra::showMenu);
    m_tray.show();
}

void MenuBarExtra::showMenu(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger && !m_menuView.menu()->isVisible())
        m_menuView.menu()->popup(QCursor::pos());
}
