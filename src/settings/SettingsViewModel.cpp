/*
 * Backs the settings page. It mirrors the login item's status into launchesAtLogin and
 * loginItemNeedsApproval, and passes on whether the global hot key is refused. It tells whether
 * every Island setting equals its default. Typed numbers are parsed leniently and handed to
 * setClamped, and a failed login change leaves a message until the next attempt.
 */
#include "settings/SettingsViewModel.h"

#include "notch/GlobalHotKey.h"
#include "shared/AppSettings.h"

#include <QLocale>
#include <QMetaMethod>
#include <cmath>
#include <optional>

namespace {
const QString islandSection = QStringLiteral("Island");

std::optional<double> typedNumber(QString text)
{
    text = text.trimmed();
    // A trailing "pt" in any case is dropped: " 12 PT " gives 12.
    if (text.endsWith(QLatin1String("pt"), Qt::CaseInsensitive))
        text = text.chopped(2).trimmed();
    bool ok = false;
    double number = QLocale().toDouble(text, &ok);
    // The user's locale is tried first, then the C locale, so "12.5" still parses where the comma
    // is the decimal separator.
    if (!ok)
        number = QLocale::c().toDouble(text, &ok);
    // Infinite and NaN results are rejected along with text that fails to parse.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}
}

SettingsViewModel::SettingsViewModel(AppSettings &settings, LoginItemPort &loginItem,
    const GlobalHotKey &hotKey, const IslandRegistry &registry, QObject *parent)
    : QObject(parent), m_settings(settings), m_loginItem(loginItem), m_hotKey(hotKey), m_registry(registry)
{
    // The status is read once so the properties hold real values before anything binds to them.
    refreshLoginItemStatus();
    connect(&m_loginItem, &LoginItemPort::changed, this, &SettingsViewModel::refreshLoginItemStatus);
    connect(&hotKey, &GlobalHotKey::stateChanged, this, &SettingsViewModel::hotKeyRefusedChanged);
    // Each Island setting's notify signal is connected to isIslandAtDefaultsChanged, so the flag
    // is re-read whenever any of them changes.
    const QMetaMethod changed = QMetaMethod::fromSignal(&SettingsViewModel::isIslandAtDefaultsChanged);
    for (const QString &name : settings.settingsInSection(islandSection)) {
        const QMetaObject *meta = settings.metaObject();
        connect(&settings, meta->property(meta->indexOfProperty(name.toLatin1().constData())).notifySignal(),
            this, changed);
    }
}

bool SettingsViewModel::hotKeyRefused() const
{
    return m_hotKey.isRefused();
}

// Exact comparisons: a size dragged back to a default by hand counts as the default.
bool SettingsViewModel::isIslandAtDefaults() const
{
    const QStringList names = m_settings.settingsInSection(islandSection);
    return std::all_of(names.begin(), names.end(), [this](const QString &name) {
        return m_settings.property(name.toLatin1().constData()) == m_settings.defaultValue(name);
    });
}

void SettingsViewModel::resetIslandSize()
{
    for (const QString &name : m_settings.settingsInSection(islandSection))
        m_settings.resetToDefault(name);
}

void SettingsViewModel::setLaunchesAtLogin(bool enabled)
{
    const bool done = m_loginItem.setEnabled(enabled);
    // Success clears the message; a failure is worded by which way the change went.
    setLoginItemFailure(done ? QString()
            : enabled        ? tr("Couldn't add Vanto to the apps that open at login.")
                             : tr("Couldn't remove Vanto from the apps that open at login."));
    // The status is re-read after either outcome, so the switch shows what is really registered.
    refreshLoginItemStatus();
}

void SettingsViewModel::refreshLoginItemStatus()
{
    const LoginItemPort::Status status = m_loginItem.status();
    const bool enabled = status == LoginItemPort::Status::enabled;
    const bool needsApproval = status == LoginItemPort::Status::requiresApproval;
    // Each property signals only when its value actually changes.
    if (m_launchesAtLogin != enabled) {
        m_launchesAtLogin = enabled;
        Q_EMIT launchesAtLoginChanged();
    }
    if (m_loginItemNeedsApproval != needsApproval) {
        m_loginItemNeedsApproval = needsApproval;
        Q_EMIT loginItemNeedsApprovalChanged();
    }
}

void SettingsViewModel::setTypedValue(const QString &setting, const QString &text)
{
    // Text that does not parse is ignored, and the setting keeps its value.
    if (const std::optional<double> number = typedNumber(text))
        m_settings.setClamped(setting, *number);
}

void SettingsViewModel::setLoginItemFailure(const QString &failure)
{
    // Setting the same text again emits nothing.
    if (m_loginItemFailure == failure)
        return;
    m_loginItemFailure = failure;
    Q_EMIT loginItemFailureChanged();
}
