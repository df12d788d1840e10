/*
 * Wires the clipboard history into the island. The constructor registers the feature, its tab view
 * and its settings section, and owns the service. Monitoring starts only at the clipboard start-up
 * step and then follows the keep-history setting; the quit step cancels any pending check. The QML
 * singleton factory also installs both image providers on the engine that asks for it.
 */
#include "features/clipboard/ClipboardFeature.h"

#include "features/clipboard/ClipboardBudget.h"
#include "features/clipboard/ClipboardFileIconProvider.h"
#include "features/clipboard/ClipboardPreviewProvider.h"
#include "notch/IslandRegistry.h"
#include "shared/AppSettings.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace {
const QString previews = QStringLiteral("clipboard");
const QString fileIcons = QStringLiteral("clipboardfileicon");
}

ClipboardFeature::ClipboardFeature(
    IslandRegistry &registry, ClipboardPort &clipboard, AppSettings &settings, Clock &clock, QObject *parent)
    : Feature(parent), m_settings(settings), m_clock(clock), m_service(clipboard, settings, clock)
{
    registry.addFeature(*this);
    registry.setTabView(
        NotchTab::Clipboard, QUrl(QStringLiteral("qrc:/Vanto/Features/Clipboard/qml/ClipboardView.qml")));
    registry.addSettingsSection(IslandRegistry::SettingsSection::Clipboard,
        QUrl(QStringLiteral("qrc:/Vanto/Features/Clipboard/qml/ClipboardSettingsSection.qml")));
}

ClipboardFeature *ClipboardFeature::create(QQmlEngine *engine, QJSEngine *)
{
    // Null when the registry holds no such feature; then no providers are installed.
    auto *feature = IslandRegistry::featureFor<ClipboardFeature>(engine);
    if (feature)
        feature->serveImages(*engine);
    return feature;
}

int ClipboardFeature::historyLimit()
{
    return ClipboardBudget::maxItems;
}

// Queued, so a change is never applied inside the setter that made it.
void ClipboardFeature::startUp(StartUpStep step)
{
    if (step != StartUpStep::Clipboard)
        return;
    m_service.updateMonitoring();
    connect(&m_settings, &AppSettings::keepsClipboardHistoryChanged, &m_service,
        &ClipboardService::updateMonitoring, followsSetting);
}

void ClipboardFeature::quit(QuitStep step)
{
    if (step == QuitStep::Clipboard)
        m_service.cancelCheck();
}

void ClipboardFeature::serveImages(QQmlEngine &engine)
{
    // Only the first request for an engine installs a provider, so asking for the singleton again
    // does not add it twice.
    if (!engine.imageProvider(previews))
        engine.addImageProvider(previews, new ClipboardPreviewProvider(m_service));
    if (!engine.imageProvider(fileIcons))
        engine.addImageProvider(fileIcons, new ClipboardFileIconProvider);
}

ClipboardViewModel *ClipboardFeature::makeViewModel(QObject *owner)
{
    auto *viewModel = new ClipboardViewModel(m_service, m_clock, owner);
    // CppOwnership keeps the JS engine from collecting the view model; it is freed with owner as
    // its QObject parent.
    QJSEngine::setObjectOwnership(viewModel, QJSEngine::CppOwnership);
    return viewModel;
}
