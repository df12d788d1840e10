/*
 * Relays the update controller's signals to a single QML window. outcomeShown makes the window on
 * first need, in an engine of its own, then shows, raises and activates it. outcomeDismissed only
 * hides it, so later outcomes reuse the same window.
 */
#include "settings/UpdateOutcomeWindow.h"

#include "LayerLog.h"

#include "platform/WindowActivationPort.h"
#include "settings/UpdateController.h"

#include <QQmlComponent>

UpdateOutcomeWindow::UpdateOutcomeWindow(
    UpdateController &updates, WindowActivationPort &activation, QObject *parent)
    : QObject(parent), m_updates(updates), m_activation(activation)
{
    connect(&updates, &UpdateController::outcomeShown, this, &UpdateOutcomeWindow::show);
    connect(&updates, &UpdateController::outcomeDismissed, this, [this] {
        if (m_window)
            m_window->hide();
    });
}

UpdateOutcomeWindow::~UpdateOutcomeWindow()
{
    // The window goes before the engine that created it.
    m_window.reset();
}

void UpdateOutcomeWindow::show()
{
    if (!m_window) {
        // A new engine is made on every attempt while no window exists, so a failed load is
        // retried with a fresh engine at the next outcome.
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(
            m_engine.get(), QUrl(QStringLiteral("qrc:/Vanto/Settings/qml/UpdateOutcomeView.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.createWithInitialProperties(
            {{QStringLiteral("updates"), QVariant::fromValue(&m_updates)}})));
        if (!m_window) {
            qCWarning(layerLog, "The update window cannot be made: %s", qPrintable(component.errorString()));
            return;
        }
    }
    m_window->show();
    m_window->raise();
    m_activation.activate(*m_window);
}
