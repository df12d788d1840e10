/*
 * Holds the service and reduce-motion port that every view model made here shares, and registers
 * the music side view when it is built. The file-scope pointer `installed` lets the static
 * create() return this instance, which is built in C++. If QML asks before the instance exists,
 * create() returns null.
 */
#include "features/live/NowPlayingViews.h"

#include "features/live/MusicCompactViewModel.h"
#include "features/live/NowPlayingViewModel.h"
#include "notch/CompactActivityModel.h"

#include <QJSEngine>
#include <QUrl>

namespace {
NowPlayingViews *installed = nullptr;
}

NowPlayingViews::NowPlayingViews(NowPlayingService &service, ReduceMotionPort &reduceMotion, QObject *parent)
    : QObject(parent), m_service(service), m_reduceMotion(reduceMotion)
{
    // In debug builds a second instance trips the assert while one is installed; the destructor
    // clears the pointer, so a later instance can install.
    Q_ASSERT(!installed);
    installed = this;
    CompactActivityModel::setSideView(
        CompactActivityModel::Kind::Music, QUrl("qrc:/Vanto/Features/Live/qml/MusicCompactView.qml"));
}

NowPlayingViews::~NowPlayingViews()
{
    installed = nullptr;
}

NowPlayingViews *NowPlayingViews::create(QQmlEngine *, QJSEngine *)
{
    // C++ ownership keeps the JS engine's garbage collector from deleting the instance that the
    // application made.
    if (installed)
        QJSEngine::setObjectOwnership(installed, QJSEngine::CppOwnership);
    return installed;
}

MusicCompactViewModel *NowPlayingViews::makeCompactViewModel(QObject *owner)
{
    auto *viewModel = new MusicCompactViewModel(m_service, m_reduceMotion, owner);
    // The `owner` parent deletes the view model, and C++ ownership stops the JS engine from
    // collecting it as well.
    QJSEngine::setObjectOwnership(viewModel, QJSEngine::CppOwnership);
    return viewModel;
}

NowPlayingViewModel *NowPlayingViews::makeCardViewModel(QObject *owner)
{
    auto *viewModel = new NowPlayingViewModel(m_service, owner);
    QJSEngine::setObjectOwnership(viewModel, QJSEngine::CppOwnership);
    return viewModel;
}
