#pragma once

#include "features/calendar/CalendarService.h"
#include "features/calendar/CalendarViewModel.h"
#include "features/calendar/MeetingCompactViewModel.h"
#include "notch/Feature.h"

#include <QtQml/qqmlregistration.h>

class IslandRegistry;
class QJSEngine;
class QQmlEngine;
class WorkspacePort;

// The calendar: the service, the calendar card the Home tab shows, the
// meeting item beside the closed notch and, as the QML singleton
// CalendarFeature, the view models of both views.
class CalendarFeature : public Feature {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    CalendarFeature(IslandRegistry &registry, CalendarStorePort &store, Clock &clock,
        WorkspacePort &workspace, QObject *parent = nullptr);

    // The QML engine asks for the singleton here; it never owns it.
    static CalendarFeature *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    CalendarService &service() { return m_service; }

    void startUp(StartUpStep step) override;

    // Each view model lives as long as its view (`owner`).
    Q_INVOKABLE CalendarViewModel *makeViewModel(QObject *owner);
    Q_INVOKABLE MeetingCompactViewModel *makeMeetingViewModel(QObject *owner);

private:
    Clock &m_clock;
    WorkspacePort &m_workspace;
    CalendarService m_service;
};
