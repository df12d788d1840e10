/*
 * Keeps the one live instance in a file-level pointer that the constructor sets and the destructor
 * clears. The QML engine's create call hands back that object rather than making a new one, so it
 * must exist before QML first asks.
 */
#include "features/live/BatteryViews.h"

#include "features/live/BatteryViewModel.h"

#include <QJSEngine>

namespace {
BatteryViews *installed = nullptr;
}

BatteryViews::BatteryViews(BatteryService &service, AppSettings &settings, QObject *parent)
    : QObject(parent), m_service(service), m_settings(settings)
{
    // A second instance would overwrite the pointer, and the first one's destructor would then
    // clear it.
    Q_ASSERT(!installed);
    installed = this;
}

BatteryViews::~BatteryViews()
{
    installed = nullptr;
}

BatteryViews *BatteryViews::create(QQmlEngine *, QJSEngine *)
{
    // With no instance yet, the engine gets a null pointer. Otherwise C++ ownership keeps the
    // engine from deleting what it was handed.
    if (installed)
        QJSEngine::setObjectOwnership(installed, QJSEngine::CppOwnership);
    return installed;
}

QUrl BatteryViews::indicatorView()
{
    return QUrl("qrc:/Vanto/Features/Live/qml/BatteryIndicatorView.qml");
}

BatteryViewModel *BatteryViews::makeViewModel(QObject *owner)
{
    auto *viewModel = new BatteryViewModel(m_service, m_settings, owner);
    QJSEngine::setObjectOwnership(viewModel, QJSEngine::CppOwnership);
    return viewModel;
}
