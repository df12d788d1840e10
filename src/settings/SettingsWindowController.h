#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWindow;
class WindowActivationPort;

// The one settings window: made on the first show, brought to the front and
// given the focus on every show, and dropped with its form and view model
// when the user closes it, so the next show builds them anew.
class SettingsWindowController : public QObject {
    Q_OBJECT
public:
    // Makes a new window holding a new form; the controller owns it.
    using WindowFactory = std::function<QWindow *()>;

    SettingsWindowController(
        WindowFactory makeWindow, WindowActivationPort &activation, QObject *parent = nullptr);
    ~SettingsWindowController() override;

    void show();
    QWindow *window() const { return m_window; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowFactory m_makeWindow;
    WindowActivationPort &m_activation;
    QPointer<QWindow> m_window;
};
