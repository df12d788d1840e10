#pragma once

#include "platform/LoginItemPort.h"

#include <QObject>
#include <QString>

class AppSettings;

// The settings form's own state: the login item as it really is, and the
// failure of the last change to it.
class SettingsViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool launchesAtLogin READ launchesAtLogin NOTIFY launchesAtLoginChanged)
    Q_PROPERTY(bool loginItemNeedsApproval READ loginItemNeedsApproval NOTIFY loginItemNeedsApprovalChanged)
    Q_PROPERTY(QString loginItemFailure READ loginItemFailure NOTIFY loginItemFailureChanged)

public:
    SettingsViewModel(AppSettings &settings, LoginItemPort &loginItem, QObject *parent = nullptr);

    bool launchesAtLogin() const { return m_launchesAtLogin; }
    bool loginItemNeedsApproval() const { return m_loginItemNeedsApproval; }
    QString loginItemFailure() const { return m_loginItemFailure; }

    Q_INVOKABLE void setLaunchesAtLogin(bool enabled);
    Q_INVOKABLE void refreshLoginItemStatus();

Q_SIGNALS:
    void launchesAtLoginChanged();
    void loginItemNeedsApprovalChanged();
    void loginItemFailureChanged();

private:
    void setLoginItemFailure(const QString &failure);

    AppSettings &m_settings;
    LoginItemPort &m_loginItem;
    bool m_launchesAtLogin = false;
    bool m_loginItemNeedsApproval = false;
    QString m_loginItemFailure;
};
