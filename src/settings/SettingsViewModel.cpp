#include "settings/SettingsViewModel.h"

#include "shared/AppSettings.h"

SettingsViewModel::SettingsViewModel(AppSettings &settings, LoginItemPort &loginItem, QObject *parent)
    : QObject(parent), m_settings(settings), m_loginItem(loginItem)
{
    refreshLoginItemStatus();
    connect(&m_loginItem, &LoginItemPort::changed, this, &SettingsViewModel::refreshLoginItemStatus);
}

void SettingsViewModel::setLaunchesAtLogin(bool enabled)
{
    const bool done = m_loginItem.setEnabled(enabled);
    setLoginItemFailure(done ? QString()
            : enabled        ? tr("Couldn't add Vanto to the apps that open at login.")
                             : tr("Couldn't remove Vanto from the apps that open at login."));
    refreshLoginItemStatus();
}

void SettingsViewModel::refreshLoginItemStatus()
{
    const LoginItemPort::Status status = m_loginItem.status();
    const bool enabled = status == LoginItemPort::Status::enabled;
    const bool needsApproval = status == LoginItemPort::Status::requiresApproval;
    if (m_launchesAtLogin != enabled) {
        m_launchesAtLogin = enabled;
        Q_EMIT launchesAtLoginChanged();
    }
    if (m_loginItemNeedsApproval != needsApproval) {
        m_loginItemNeedsApproval = needsApproval;
        Q_EMIT loginItemNeedsApprovalChanged();
    }
}

void SettingsViewModel::setLoginItemFailure(const QString &failure)
{
    if (m_loginItemFailure == failure)
        return;
    m_loginItemFailure = failure;
    Q_EMIT loginItemFailureChanged();
}
