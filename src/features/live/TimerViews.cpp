/*
 * Keeps one process-wide instance that QML reaches as a singleton and that builds timer view
 * models over the shared service and clock; constructing it also registers the timer's compact
 * side view.
 */
#include "features/live/TimerViews.h"

#include "features/live/TimerViewModel.h"
#include "notch/CompactActivityModel.h"

#include <QJSEngine>
#include <QUrl>

namespace {
TimerViews *installed = nullptr;
}

TimerViews::TimerViews(TimerService &service, Clock &clock, QObject *parent)
    : QObject(parent), m_service(service), m_clock(clock)
{
    Q_ASSERT(!installed);
    installed = this;
    CompactActivityModel::setSideView(
        CompactActivityModel::Kind::Timer, QUrl("qrc:/Vanto/Features/Live/qml/TimerCompactView.qml"));
}

TimerViews::~TimerViews()
{
    installed = nullptr;
}

// Returns the instance the application built, or null when none exists yet, marked C++-owned so
// the engine never deletes it.
TimerViews *TimerViews::create(QQmlEngine *, QJSEngine *)
{
    if (installed)
        QJSEngine::setObjectOwnership(installed, QJSEngine::CppOwnership);
    return installed;
}

QUrl TimerViews::tabView()
{
    return QUrl("qrc:/Vanto/Features/Live/qml/TimerView.qml");
}

TimerViewModel *TimerViews::makeViewModel(QObject *owner)
{
    auto *viewModel = new TimerViewModel(m_service, m_clock, owner);
    QJSEngine::setObjectOwnership(viewModel, QJSEngine::CppOwnership);
    return viewModel;
}
