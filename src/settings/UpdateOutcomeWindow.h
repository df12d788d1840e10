#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQuickWindow>
#include <memory>

class UpdateController;
class WindowActivationPort;

// Shows the outcome of an update check in a small window of its own, made the
// first time there is one to show and kept, hidden, afterwards. It comes to the
// front as the answer to the user's check.
class UpdateOutcomeWindow : public QObject {
    Q_OBJECT
public:
    UpdateOutcomeWindow(
        UpdateController &updates, WindowActivationPort &activation, QObject *parent = nullptr);
    ~UpdateOutcomeWindow() override;

    QQuickWindow *window() const { return m_window.get(); }

private:
    void show();

    UpdateController &m_updates;
    WindowActivationPort &m_activation;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};
