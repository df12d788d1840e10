/*
 * Builds each island's panel: the island joins the clipboard gate and gets a compact model, a
 * context and a view host, and the panel creates its view tree from the host through the shared
 * engine. The context's modal signals pass on to the panel.
 */
#include "app/IslandPanels.h"

#include "notch/CompactActivityModel.h"
#include "notch/IslandContext.h"
#include "notch/NotchPanel.h"
#include "notch/NotchViewHost.h"

IslandPanels::IslandPanels(AppSettings &settings, NotchAlertCenter &alerts, IslandRegistry &registry,
    PanelWindowPort &windows, std::function<void()> firstFrameShown)
    : m_settings(settings), m_alerts(alerts), m_registry(registry), m_windows(windows),
      m_firstFrameShown(std::move(firstFrameShown))
{
    m_engine.addImportPath(QStringLiteral("qrc:/"));
}

std::unique_ptr<IslandPanel> IslandPanels::make(NotchViewModel &island, const Rect &frame)
{
    m_clipboardChanges.follow(island);
    auto compact = std::make_unique<CompactActivityModel>(m_settings, m_alerts, m_registry, island);
    auto context = std::make_unique<IslandContext>(&island);
    auto host = std::make_unique<NotchViewHost>(island, m_settings, *compact, *context, m_registry);
    // The lambda holds a reference to the host, which stays valid while the panel lives because
    // the host becomes the panel's child below.
    auto panel = std::make_unique<NotchPanel>(
        frame, m_windows, [this, &host = *host](QQuickItem *root) { return host.create(m_engine, root); });
    QObject::connect(context.get(), &IslandContext::modalInteractionStarted, panel.get(),
        &IslandPanel::modalInteractionStarted);
    QObject::connect(context.get(), &IslandContext::modalInteractionFinished, panel.get(),
        &IslandPanel::modalInteractionFinished);
    // Queued, so the frame's own work is over first.
    if (m_firstFrameShown)
        QObject::connect(
            &panel->window(), &QQuickWindow::frameSwapped, panel.get(),
            [this] {
                // Taking the callback out first lets only the earliest frame among all panels
                // connected so far run it.
                if (auto shown = std::exchange(m_firstFrameShown, {}))
                    shown();
            },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    compact.release()->setParent(panel.get());
    context.release()->setParent(panel.get());
    host.release()->setParent(panel.get());
    return panel;
}
