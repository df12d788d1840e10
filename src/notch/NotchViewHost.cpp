/*
 * Builds the island's QML view from NotchView.qml. It hands the view the models passed to the
 * constructor, plus a view state, a header model and a drop target that the host creates and
 * parents to itself. create can run more than once, once per parent item. Each item it makes is
 * tracked, and any that still exists is deleted with the host.
 */
#include "notch/NotchViewHost.h"

#include "LayerLog.h"

#include "notch/CompactActivityModel.h"
#include "notch/IslandContext.h"
#include "notch/IslandDropTarget.h"
#include "notch/IslandRegistry.h"
#include "notch/NotchHeaderModel.h"
#include "notch/NotchViewModel.h"
#include "notch/NotchViewState.h"
#include "shared/AppSettings.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace {

const QUrl notchView(QStringLiteral("qrc:/Vanto/Notch/qml/NotchView.qml"));

}

NotchViewHost::NotchViewHost(NotchViewModel &island, AppSettings &settings, CompactActivityModel &compact,
    IslandContext &context, IslandRegistry &registry, QObject *parent)
    : QObject(parent), m_island(island), m_settings(settings), m_compact(compact), m_context(context),
      m_registry(registry), m_state(new NotchViewState(island, settings, compact, this)),
      m_header(new NotchHeaderModel(island, registry, this)), m_dropTarget(new IslandDropTarget(island, this))
{
    // Files dropped on the island go straight to the registry.
    connect(m_dropTarget, &IslandDropTarget::filesDropped, &registry, &IslandRegistry::receiveDroppedFiles);
}

NotchViewHost::~NotchViewHost()
{
    // QPointer reads null for an item already deleted elsewhere, and deleting null does nothing.
    for (const QPointer<QQuickItem> &item : std::as_const(m_items))
        delete item.data();
}

QQuickItem *NotchViewHost::create(QQmlEngine &engine, QQuickItem *parent)
{
    // Static QML modules are found under the resource root.
    if (!engine.importPathList().contains(QStringLiteral("qrc:/")))
        engine.addImportPath(QStringLiteral("qrc:/"));
    // Done before the component is loaded from the engine.
    m_registry.attach(engine);
    QQmlComponent component(&engine, notchView);
    const QVariantMap properties {
        {"viewModel", QVariant::fromValue(&m_island)},
        {"settings", QVariant::fromValue(&m_settings)},
        {"compactModel", QVariant::fromValue(&m_compact)},
        {"islandContext", QVariant::fromValue(&m_context)},
        {"viewState", QVariant::fromValue(m_state)},
        {"header", QVariant::fromValue(m_header)},
        {"dropTarget", QVariant::fromValue(m_dropTarget)},
    };
    // The properties are set as the object is created, before its bindings and completion run.
    QObject *object = component.createWithInitialProperties(properties, engine.rootContext());
    auto *item = qobject_cast<QQuickItem *>(object);
    // Covers both a failed load and a root that is not an item. The warning carries the
    // component's errors.
    if (!item) {
        qCWarning(layerLog, "The island's views could not be made: %s", qPrintable(component.errorString()));
        delete object;
        return nullptr;
    }
    // The QObject parent ties the item's lifetime to the parent; the parent item puts it into the
    // visual tree.
    item->setParent(parent);
    item->setParentItem(parent);
    // Recorded so the destructor can delete it.
    m_items << item;
    return item;
}
