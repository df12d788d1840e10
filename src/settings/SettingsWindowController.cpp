/*
 * Keeps at most one settings window: show makes it through the factory when there is none, then
 * raises and activates it. The event filter installed on that window forgets it on close and
 * deletes it later.
 */
#include "settings/SettingsWindowController.h"

#include "platform/WindowActivationPort.h"

#include <QEvent>
#include <QWindow>

SettingsWindowController::SettingsWindowController(
    WindowFactory makeWindow, WindowActivationPort &activation, QObject *parent)
    : QObject(parent), m_makeWindow(std::move(makeWindow)), m_activation(activation)
{
}

SettingsWindowController::~SettingsWindowController()
{
    delete m_window;
}

void SettingsWindowController::show()
{
    if (!m_window) {
        m_window = m_makeWindow();
        if (!m_window)
            return;
        m_window->installEventFilter(this);
    }
    m_window->show();
    m_window->raise();
    m_activation.activate(*m_window);
}

// Closing drops the window once the close has been handled.
bool SettingsWindowController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close) {
        QWindow *closing = m_window;
        // Cleared before deleteLater, so a show arriving during the close makes a fresh window
        // instead of reusing this one.
        m_window = nullptr;
        closing->deleteLater();
    }
    return QObject::eventFilter(watched, event);
}
