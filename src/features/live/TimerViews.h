#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Clock;
class QJSEngine;
class QQmlEngine;
class TimerService;
class TimerViewModel;

// Plugs the timer views into the island: registers the timer item's side view
// with the compact activities and, as the QML singleton TimerViews, gives each
// view its own view model over the one service. The application makes exactly
// one, before any QML view loads, and keeps it until the end.
class TimerViews : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    TimerViews(TimerService &service, Clock &clock, QObject *parent = nullptr);
    ~TimerViews() override;

    // The QML engine asks for the singleton here; it never owns it.
    static TimerViews *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    // The Timer tab's view.
    static QUrl tabView();

    // Each view model lives as long as its view (`owner`).
    Q_INVOKABLE TimerViewModel *makeViewModel(QObject *owner);

private:
    TimerService &m_service;
    Clock &m_clock;
};
