#include "app/AppDelegate.h"

#include "app/AppServices.h"
#include "shared/AppSettings.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

AppDelegate::AppDelegate(
    AppSettings &settings, DefaultsStorePort &defaults, AppServices &services, QObject *parent)
    : QObject(parent), m_settings(settings), m_defaults(defaults), m_services(services)
{
}

void AppDelegate::installAsDelegate(QGuiApplication &app)
{
    app.installEventFilter(this);
    connect(&app, &QCoreApplication::aboutToQuit, this, &AppDelegate::applicationWillTerminate);
    // The session may end the process without a further word after asking for data.
    connect(&app, &QGuiApplication::commitDataRequest, this, &AppDelegate::saveSettings);
    QTimer::singleShot(0, this, &AppDelegate::applicationDidFinishLaunching);
}

bool AppDelegate::isUnitTestHost()
{
    return qEnvironmentVariableIsSet("XCTestConfigurationFilePath");
}

void AppDelegate::applicationDidFinishLaunching()
{
    m_services.setAccessoryActivationPolicy();
    if (isUnitTestHost())
        return;
    m_services.startUpdateController();
    m_services.startNowPlayingService();
    m_services.startBatteryService();
    updateClipboardMonitoring();
    observe(&AppSettings::keepsClipboardHistoryChanged, &AppDelegate::updateClipboardMonitoring);
    applyMessagesSettings();
    observe(&AppSettings::showsMessagesChanged, &AppDelegate::applyMessagesSettings);
    m_services.refreshCalendarAccessIfAuthorized();
    applyScreenshotSetting();
    observe(&AppSettings::addsScreenshotsToShelfChanged, &AppDelegate::applyScreenshotSetting);
    m_services.startAudioOutputService();
    m_services.startScreenUnlockWatcher();
    m_services.startNotchManager();
}

// Queued, so a change is never applied inside the setter that made it; the
// action reads the setting's value when it runs. The connection lasts as long
// as the delegate, which is the whole process.
void AppDelegate::observe(void (AppSettings::*changed)(), void (AppDelegate::*action)())
{
    connect(&m_settings, changed, this, action, Qt::QueuedConnection);
}

void AppDelegate::updateClipboardMonitoring()
{
    m_services.updateClipboardMonitoring();
}

void AppDelegate::applyMessagesSettings()
{
    m_services.applyMessagesSettings();
}

void AppDelegate::applyScreenshotSetting()
{
    if (m_settings.addsScreenshotsToShelf())
        m_services.startScreenshotWatcher();
    else
        m_services.stopScreenshotWatcher();
}

void AppDelegate::applicationWillTerminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    m_services.stopNotchManager();
    m_services.stopNowPlayingService();
    m_services.stopBatteryService();
    m_services.cancelClipboardCheck();
    m_services.stopMessagesWatch();
    m_services.stopAudioOutputService();
    m_services.cancelScreenUnlockWatcher();
    saveSettings();
}

void AppDelegate::saveSettings()
{
    m_defaults.flush();
}

// Ctrl stands in for Command; with Shift the key is still Q.
bool AppDelegate::isQuitKey(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Q && event.modifiers().testFlag(Qt::ControlModifier);
}

// Ctrl+Q closes the focused window of ours as its close button would and never
// quits; only the menu's "Quit Vanto" (or the system) ends the process. A held
// key closes one window, not every window that gets focus after it.
bool AppDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!isQuitKey(*key))
        return false;
    QWindow *keyWindow = QGuiApplication::focusWindow();
    if (keyWindow && !key->isAutoRepeat())
        keyWindow->close();
    return true;
}
