#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class MusicCompactViewModel;
class NowPlayingService;
class NowPlayingViewModel;
class QJSEngine;
class QQmlEngine;
class ReduceMotionPort;

// Plugs the now-playing views into the island: registers the music item's side
// view with the compact activities and, as the QML singleton NowPlayingViews,
// gives each view its own view model over the one service. The application
// makes exactly one, before any QML view loads, and keeps it until the end.
class NowPlayingViews : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    NowPlayingViews(NowPlayingService &service, ReduceMotionPort &reduceMotion, QObject *parent = nullptr);
    ~NowPlayingViews() override;

    // The QML engine asks for the singleton here; it never owns it.
    static NowPlayingViews *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    // Each view model lives as long as its view (`owner`).
    Q_INVOKABLE MusicCompactViewModel *makeCompactViewModel(QObject *owner);
    Q_INVOKABLE NowPlayingViewModel *makeCardViewModel(QObject *owner);

private:
    NowPlayingService &m_service;
    ReduceMotionPort &m_reduceMotion;
};
