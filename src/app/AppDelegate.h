#pragma once

#include <QObject>

class AppServices;
class DefaultsStorePort;
class QGuiApplication;
class QKeyEvent;

// Runs the start-up and quit sequences over the app's services and keeps Ctrl+Q
// from quitting. Main thread only.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    AppDelegate(DefaultsStorePort &defaults, AppServices &services, QObject *parent = nullptr);

    // Hooks into the application: start-up on the first turn of the event loop,
    // quit when it ends, the Ctrl+Q rule on every key press, and a flush of the
    // settings when the session asks for its data.
    void installAsDelegate(QGuiApplication &app);

    void applicationDidFinishLaunching();
    // Runs once, however many ways the process is asked to end.
    void applicationWillTerminate();

    // Present with any value, also an empty one.
    static bool isUnitTestHost();
    static bool isQuitKey(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void saveSettings();

    DefaultsStorePort &m_defaults;
    AppServices &m_services;
    bool m_terminated = false;
};
