#pragma once

#include "features/live/MusicCompactViewModel.h"
#include "features/live/NowPlayingCompactSource.h"
#include "features/live/NowPlayingService.h"
#include "features/live/NowPlayingViewModel.h"
#include "notch/Feature.h"

#include <QtQml/qqmlregistration.h>

class IslandRegistry;
class QJSEngine;
class QQmlEngine;
class ReduceMotionPort;

// Now playing: the service over the session's media players, the music item
// beside the closed notch and, as the QML singleton NowPlayingFeature, the view
// models of the music item and the now-playing card. Watches the players from
// its start-up step to its quit step.
class NowPlayingFeature : public Feature {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    NowPlayingFeature(IslandRegistry &registry, MediaPlayersPort &players, Clock &clock,
        ReduceMotionPort &reduceMotion, QObject *parent = nullptr);

    // The QML engine asks for the singleton here; it never owns it.
    static NowPlayingFeature *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    void startUp(StartUpStep step) override;
    void quit(QuitStep step) override;

    // Each view model lives as long as its view (`owner`).
    Q_INVOKABLE MusicCompactViewModel *makeCompactViewModel(QObject *owner);
    Q_INVOKABLE NowPlayingViewModel *makeCardViewModel(QObject *owner);

private:
    NowPlayingService m_service;
    NowPlayingCompactSource m_compactSource;
    ReduceMotionPort &m_reduceMotion;
};
