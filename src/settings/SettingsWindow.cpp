/*
 * Builds the settings window: a fixed width, a height fitted to the primary screen, centred there,
 * then a QML form loaded into the window's own engine with the view model, preview and update
 * controller passed as initial properties. The engine, view model and preview are made in the
 * initializer list, so they exist before the form that binds to them is created. Each time the
 * application becomes active again, the view model rereads the login item's status.
 */
#include "settings/SettingsWindow.h"

#include "LayerLog.h"

#include "notch/IslandRegistry.h"
#include "settings/IslandPreviewModel.h"
#include "settings/SettingsViewModel.h"
#include "settings/UpdateController.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <algorithm>

namespace {
const QUrl formView(QStringLiteral("qrc:/Vanto/Settings/qml/SettingsView.qml"));
// Room left for the window's frame and the desktop's panels.
constexpr int screenMargin = 80;
}

SettingsWindow::SettingsWindow(Services services)
    : m_engine(std::make_unique<QQmlEngine>()),
      m_viewModel(std::make_unique<SettingsViewModel>(
          services.settings, services.loginItem, services.hotKey, services.registry)),
      m_preview(std::make_unique<IslandPreviewModel>(
          services.settings, services.registry, services.clock, services.reduceMotion))
{
    setTitle(tr("Vanto Settings"));
    setColor(QGuiApplication::palette().color(QPalette::Window));
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen the height is heightFor(idealHeight), 720 − 80 = 640 points, and the
    // window is not positioned.
    const int height = heightFor(screen ? screen->availableGeometry().height() : idealHeight);
    // Equal minimum and maximum sizes keep the user from resizing the window in either direction.
    setMinimumSize(QSize(formWidth, height));
    setMaximumSize(QSize(formWidth, height));
    resize(formWidth, height);
    if (screen)
        setPosition(screen->availableGeometry().center() - QPoint(formWidth / 2, height / 2));

    m_engine->addImportPath(QStringLiteral("qrc:/"));
    // The registry is attached before the component is created, so the form is made with it
    // already in place.
    services.registry.attach(*m_engine);
    QQmlComponent component(m_engine.get(), formView);
    m_form.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
        {{QStringLiteral("viewModel"), QVariant::fromValue(m_viewModel.get())},
            {QStringLiteral("preview"), QVariant::fromValue(m_preview.get())},
            {QStringLiteral("updates"), QVariant::fromValue(&services.updates)}})));
    // On failure the window stays empty, and the activation handler is never connected.
    if (!m_form) {
        qCWarning(layerLog, "The settings form could not be made: %s", qPrintable(component.errorString()));
        return;
    }
    m_form->setParentItem(contentItem());
    m_form->setSize(QSizeF(formWidth, height));
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &SettingsWindow::refreshOnActivation);
}

// The form goes before what it binds to.
SettingsWindow::~SettingsWindow()
{
    m_form.reset();
}

int SettingsWindow::heightFor(int availableHeight)
{
    // E.g. 900 available gives 820, cut to 720; 700 gives 620; 600 gives 520, raised to 560.
    return std::clamp(availableHeight - screenMargin, minimumHeight, idealHeight);
}

// Coming back from another program, the user may have changed the login item there.
void SettingsWindow::refreshOnActivation(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive)
        m_viewModel->refreshLoginItemStatus();
}
