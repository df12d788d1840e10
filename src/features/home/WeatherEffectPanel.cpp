#include "features/home/WeatherEffectPanel.h"

#include "LayerLog.h"

#include "features/home/WeatherEffectViewModel.h"
#include "platform/PanelWindowPort.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

const QUrl effectView(QStringLiteral("qrc:/Vanto/Features/Home/qml/WeatherEffectView.qml"));

}

WeatherEffectPanel::WeatherEffectPanel(QQmlEngine &engine, PanelWindowPort &windows, Clock &clock,
    const QRect &geometry, const WeatherEffectSummary &summary, QObject *parent)
    : QObject(parent), m_window(std::make_unique<QQuickWindow>()),
      m_model(new WeatherEffectViewModel(summary, clock, this))
{
    // Bypassing the window manager keeps it out of the taskbar and the window
    // switcher and above full-screen windows; it never asks for the keyboard.
    m_window->setFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus
        | Qt::WindowTransparentForInput);
    m_window->setColor(Qt::transparent);
    m_window->setTitle(QStringLiteral("Vanto"));
    m_window->setGeometry(geometry);
    m_window->create();
    windows.prepareOverlay(*m_window);
    windows.setInputRegion(*m_window, {});

    QQmlComponent component(&engine, effectView);
    QObject *object = component.createWithInitialProperties(
        {{"model", QVariant::fromValue(m_model)}}, engine.rootContext());
    m_view = qobject_cast<QQuickItem *>(object);
    if (!m_view) {
        qCWarning(layerLog, "The weather effect could not be made: %s", qPrintable(component.errorString()));
        delete object;
        return;
    }
    m_view->setParentItem(m_window->contentItem());
    m_view->setSize(geometry.size());
    m_window->show();
}

// The view goes before its window, and the model after both. The window's
// and the card's images and the view's objects came and went on this thread
// in blocks the C library would otherwise keep for later: MiB for the seconds
// of one effect. The sky's large images were given back as they went.
WeatherEffectPanel::~WeatherEffectPanel()
{
    delete m_view.data();
    m_window.reset();
#ifdef __GLIBC__
    QTimer::singleShot(0, [] { malloc_trim(0); });
#endif
}
