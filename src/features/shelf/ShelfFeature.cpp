/*
 * Wires the shelf into the island. The constructor builds the service, watcher and converter from
 * the ports, then registers the tab view, the settings section and the drop receiver. The start-up
 * step ties the watcher to the setting. m_service must be built before m_watcher, which takes it;
 * the member order in the header keeps that.
 */
#include "features/shelf/ShelfFeature.h"

#include "notch/IslandRegistry.h"
#include "shared/AppSettings.h"

#include <QJSEngine>

ShelfFeature::ShelfFeature(
    IslandRegistry &registry, AppSettings &settings, NotchAlertCenter &alerts, Ports ports, QObject *parent)
    : Feature(parent), m_settings(settings), m_ports(ports), m_service(ports.defaults, ports.thumbnails),
      m_watcher(ports.screenshots, m_service, alerts), m_converter(ports.archiver, ports.conversionFiles)
{
    registry.addFeature(*this);
    registry.setTabView(NotchTab::Shelf, QUrl(QStringLiteral("qrc:/Vanto/Features/Shelf/qml/ShelfView.qml")));
    registry.addSettingsSection(IslandRegistry::SettingsSection::Shelf,
        QUrl(QStringLiteral("qrc:/Vanto/Features/Shelf/qml/ShelfSettingsSection.qml")));
    // Dropped URLs go straight to add, which skips non-local files and files already on the shelf.
    registry.setDropReceiver([this](const QList<QUrl> &files) { m_service.add(files); });
}

ShelfFeature *ShelfFeature::create(QQmlEngine *engine, QJSEngine *)
{
    return IslandRegistry::featureFor<ShelfFeature>(engine);
}

// Queued, so a change is never applied inside the setter that made it.
void ShelfFeature::startUp(StartUpStep step)
{
    // Other steps are ignored here; the setting is applied once now and then on each change.
    if (step != StartUpStep::Screenshots)
        return;
    applyScreenshotSetting();
    connect(&m_settings, &AppSettings::addsScreenshotsToShelfChanged, this,
        &ShelfFeature::applyScreenshotSetting, followsSetting);
}

void ShelfFeature::applyScreenshotSetting()
{
    if (m_settings.addsScreenshotsToShelf())
        m_watcher.start();
    else
        m_watcher.stop();
}

ShelfViewModel *ShelfFeature::makeViewModel(QObject *owner)
{
    auto *viewModel
        = new ShelfViewModel({m_service, m_converter, m_ports.workspace, m_ports.menu, m_ports.sound}, owner);
    // Without CppOwnership the JS engine could collect an object it got back from an invokable;
    // its lifetime stays with the QObject parent owner.
    QJSEngine::setObjectOwnership(viewModel, QJSEngine::CppOwnership);
    return viewModel;
}
