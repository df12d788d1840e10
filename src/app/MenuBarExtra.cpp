#include "app/MenuBarExtra.h"

#include "app/AppServices.h"
#include "app/CapsuleIcon.h"
#include "shared/SettingsWindowAction.h"

#include <QCoreApplication>

MenuBarExtra::MenuBarExtra(AppSettings &settings, AppServices &services, QObject *parent)
    : QObject(parent), m_menuView(settings)
{
    m_tray.setIcon(capsuleIcon());
    m_tray.setToolTip(tr("Vanto"));
    m_tray.setContextMenu(m_menuView.menu());
    connect(&m_menuView, &AppMenuView::settingsRequested, this, [] { openSettingsWindow(); });
    connect(&m_menuView, &AppMenuView::updateCheckRequested, this,
        [target = &services] { target->checkForUpdates(); });
    connect(&m_menuView, &AppMenuView::quitRequested, this, [] { QCoreApplication::quit(); });
    m_tray.show();
}
