#include "app/AppDelegate.h"

#include "app/AppServices.h"
#include "notch/Feature.h"
#include "platform/DefaultsStorePort.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

namespace {

// The features' steps of start-up, in their fixed order, between the unit-test
// host rule and starting the island manager. A feature whose step applies a
// setting follows that setting itself from then on.
constexpr Feature::StartUpStep startUpSteps[] = {
    Feature::StartUpStep::UpdateController,
    Feature::StartUpStep::NowPlaying,
    Feature::StartUpStep::Battery,
    Feature::StartUpStep::Clipboard,
    Feature::StartUpStep::Messages,
    Feature::StartUpStep::Calendar,
    Feature::StartUpStep::Screenshots,
    Feature::StartUpStep::AudioOutput,
    Feature::StartUpStep::ScreenUnlock,
};

// The features' steps of quit, in their fixed order, after stopping the island manager.
constexpr Feature::QuitStep quitSteps[] = {
    Feature::QuitStep::NowPlaying,
    Feature::QuitStep::Battery,
    Feature::QuitStep::Clipboard,
    Feature::QuitStep::Messages,
    Feature::QuitStep::AudioOutput,
    Feature::QuitStep::ScreenUnlock,
    Feature::QuitStep::QuickNote,
};

// Ctrl+Q acts as the window's close button would; a window without one (an
// island's frameless panel) stays, as it could never be brought back.
bool hasCloseButton(const QWindow &window)
{
    const Qt::WindowFlags flags = window.flags();
    if (flags.testFlag(Qt::FramelessWindowHint))
        return false;
    return !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowCloseButtonHint);
}

}

AppDelegate::AppDelegate(DefaultsStorePort &defaults, AppServices &services, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_services(services)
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
    for (Feature::StartUpStep step : startUpSteps)
        m_services.startUp(step);
    m_services.startNotchManager();
}

void AppDelegate::applicationWillTerminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    m_services.stopNotchManager();
    for (Feature::QuitStep step : quitSteps)
        m_services.quit(step);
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
    if (keyWindow && !key->isAutoRepeat() && hasCloseButton(*keyWindow))
        keyWindow->close();
    return true;
}
