#pragma once

#include "features/live/TimerCompactSource.h"
#include "features/live/TimerService.h"
#include "features/live/TimerViewModel.h"
#include "notch/Feature.h"

#include <QtQml/qqmlregistration.h>

class IslandRegistry;
class QJSEngine;
class QQmlEngine;

// The timer: the countdown service, the Timer tab, the timer item beside the
// closed notch and, as the QML singleton TimerFeature, the view models of both
// views. Nothing to start or stop: it rests until a countdown begins.
class TimerFeature : public Feature {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    TimerFeature(IslandRegistry &registry, Clock &clock, AppSettings &settings, NotchAlertCenter &alerts,
        SoundPort &sound, QObject *parent = nullptr);

    // The QML engine asks for the singleton here; it never owns it.
    static TimerFeature *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    TimerService &service() { return m_service; }

    // Each view model lives as long as its view (`owner`).
    Q_INVOKABLE TimerViewModel *makeViewModel(QObject *owner);

private:
    Clock &m_clock;
    TimerService m_service;
    TimerCompactSource m_compactSource;
};
