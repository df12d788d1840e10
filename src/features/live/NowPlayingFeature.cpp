/*
 * Owns the now-playing service and its compact source, built in that order because the source
 * connects to the service in its constructor. It registers itself and the music item's and card's
 * QML views with the island registry. The service watches players only between the NowPlaying
 * start-up and quit steps, and every view model it makes shares that one service.
 */
#include "features/live/NowPlayingFeature.h"

#include "notch/IslandRegistry.h"

#include <QJSEngine>

NowPlayingFeature::NowPlayingFeature(IslandRegistry &registry, MediaPlayersPort &players, Clock &clock,
    ReduceMotionPort &reduceMotion, QObject *parent)
    : Feature(parent), m_service(players, clock), m_compactSource(m_service, registry.compactSources()),
      m_reduceMotion(reduceMotion)
{
    registry.addFeature(*this);
    registry.setCompactSideView(CompactActivity::Kind::Music,
        QUrl(QStringLiteral("qrc:/Vanto/Features/Live/qml/MusicCompactView.qml")));
    registry.setHomeCardView(IslandRegistry::HomeCard::NowPlaying,
        QUrl(QStringLiteral("qrc:/Vanto/Features/Live/qml/NowPlayingView.qml")));
}

NowPlayingFeature *NowPlayingFeature::create(QQmlEngine *engine, QJSEngine *)
{
    return IslandRegistry::featureFor<NowPlayingFeature>(engine);
}

void NowPlayingFeature::startUp(StartUpStep step)
{
    // Other features' steps are ignored; the service's own start and stop also ignore repeats.
    if (step == StartUpStep::NowPlaying)
        m_service.start();
}

void NowPlayingFeature::quit(QuitStep step)
{
    if (step == QuitStep::NowPlaying)
        m_service.stop();
}

MusicCompactViewModel *NowPlayingFeature::makeCompactViewModel(QObject *owner)
{
    auto *viewModel = new MusicCompactViewModel(m_service, m_reduceMotion, owner);
    // C++ ownership keeps the QML garbage collector from deleting the view model; owner is passed
    // to its constructor to bound its life.
    QJSEngine::setObjectOwnership(viewModel, QJSEngine::CppOwnership);
    return viewModel;
}

NowPlayingViewModel *NowPlayingFeature::makeCardViewModel(QObject *owner)
{
    auto *viewModel = new NowPlayingViewModel(m_service, owner);
    // Same ownership rule as the compact view model: the engine never collects it.
    QJSEngine::setObjectOwnership(viewModel, QJSEngine::CppOwnership);
    return viewModel;
}
