#pragma once

#include "notch/IslandRegistry.h"
#include "platform/LoginItemPort.h"
#include "shared/AppSettings.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class GlobalHotKey;

// The settings form's own state: the login item as it really is and the
// failure of the last change to it, whether the hot key could be had, the
// island size's defaults, and the sections the features contribute.
class SettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with the settings window")
    Q_PROPERTY(AppSettings *settings READ settings CONSTANT)
    Q_PROPERTY(bool launchesAtLogin READ launchesAtLogin NOTIFY launchesAtLoginChanged)
    Q_PROPERTY(bool loginItemNeedsApproval READ loginItemNeedsApproval NOTIFY loginItemNeedsApprovalChanged)
    Q_PROPERTY(QString loginItemFailure READ loginItemFailure NOTIFY loginItemFailureChanged)
    Q_PROPERTY(bool hotKeyRefused READ hotKeyRefused NOTIFY hotKeyRefusedChanged)
    Q_PROPERTY(bool isIslandAtDefaults READ isIslandAtDefaults NOTIFY isIslandAtDefaultsChanged)
    Q_PROPERTY(QUrl homeSection READ homeSection CONSTANT)
    Q_PROPERTY(QUrl shelfSection READ shelfSection CONSTANT)
    Q_PROPERTY(QUrl messagesSection READ messagesSection CONSTANT)
    Q_PROPERTY(QUrl clipboardSection READ clipboardSection CONSTANT)
    Q_PROPERTY(QUrl timerSection READ timerSection CONSTANT)

public:
    SettingsViewModel(AppSettings &settings, LoginItemPort &loginItem, const GlobalHotKey &hotKey,
        const IslandRegistry &registry, QObject *parent = nullptr);

    AppSettings *settings() const { return &m_settings; }
    bool hotKeyRefused() const;
    bool isIslandAtDefaults() const;
    QUrl homeSection() const { return section(IslandRegistry::SettingsSection::Home); }
    QUrl shelfSection() const { return section(IslandRegistry::SettingsSection::Shelf); }
    QUrl messagesSection() const { return section(IslandRegistry::SettingsSection::Messages); }
    QUrl clipboardSection() const { return section(IslandRegistry::SettingsSection::Clipboard); }
    QUrl timerSection() const { return section(IslandRegistry::SettingsSection::Timer); }

    bool launchesAtLogin() const { return m_launchesAtLogin; }
    bool loginItemNeedsApproval() const { return m_loginItemNeedsApproval; }
    QString loginItemFailure() const { return m_loginItemFailure; }

    Q_INVOKABLE void setLaunchesAtLogin(bool enabled);
    Q_INVOKABLE void refreshLoginItemStatus();
    // The Island section's Reset: width, height and corner radius to their defaults.
    Q_INVOKABLE void resetIslandSize();
    // A number typed or pasted for `setting`, with or without its " pt": stored
    // rounded and within the setting's bounds; text that is no number changes nothing.
    Q_INVOKABLE void setTypedValue(const QString &setting, const QString &text);

Q_SIGNALS:
    void launchesAtLoginChanged();
    void loginItemNeedsApprovalChanged();
    void loginItemFailureChanged();
    void hotKeyRefusedChanged();
    void isIslandAtDefaultsChanged();

private:
    void setLoginItemFailure(const QString &failure);
    QUrl section(IslandRegistry::SettingsSection key) const { return m_registry.settingsSection(key); }

    AppSettings &m_settings;
    LoginItemPort &m_loginItem;
    const GlobalHotKey &m_hotKey;
    const IslandRegistry &m_registry;
    bool m_launchesAtLogin = false;
    bool m_loginItemNeedsApproval = false;
    QString m_loginItemFailure;
};
