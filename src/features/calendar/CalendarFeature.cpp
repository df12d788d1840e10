/*
 * Registers the calendar with the island registry (the feature, the Home card view and the
 * meeting's compact side view) and forwards each change of the service's upcoming meeting into the
 * registry's compact sources.
 */
#include "features/calendar/CalendarFeature.h"

#include "notch/IslandRegistry.h"

#include <QJSEngine>

CalendarFeature::CalendarFeature(IslandRegistry &registry, CalendarStorePort &store, Clock &clock,
    WorkspacePort &workspace, QObject *parent)
    : Feature(parent), m_clock(clock), m_workspace(workspace), m_service(store, clock)
{
    registry.addFeature(*this);
    registry.setHomeCardView(IslandRegistry::HomeCard::Calendar,
        QUrl(QStringLiteral("qrc:/Vanto/Features/Calendar/qml/CalendarView.qml")));
    registry.setCompactSideView(CompactActivity::Kind::Meeting,
        QUrl(QStringLiteral("qrc:/Vanto/Features/Calendar/qml/MeetingCompactView.qml")));
    CompactActivitySources &sources = registry.compactSources();
    // The lambda holds a reference to the registry's sources, so those sources must stay alive for
    // as long as this feature does.
    connect(&m_service, &CalendarService::upcomingMeetingChanged, this,
        [this, &sources] { sources.setUpcomingMeeting(m_service.upcomingMeeting()); });
}

CalendarFeature *CalendarFeature::create(QQmlEngine *engine, QJSEngine *)
{
    return IslandRegistry::featureFor<CalendarFeature>(engine);
}

void CalendarFeature::startUp(StartUpStep step)
{
    // Only the Calendar start-up step does anything here. It sets the service watching an
    // available store and working out the meeting.
    if (step == StartUpStep::Calendar)
        m_service.refreshAccessIfAuthorized();
}

CalendarViewModel *CalendarFeature::makeViewModel(QObject *owner)
{
    auto *viewModel = new CalendarViewModel(m_service, m_clock, m_workspace, QLocale(), owner);
    // With C++ ownership the QML engine never deletes the view model; its `owner` parent decides
    // how long it lives.
    QJSEngine::setObjectOwnership(viewModel, QJSEngine::CppOwnership);
    return viewModel;
}

MeetingCompactViewModel *CalendarFeature::makeMeetingViewModel(QObject *owner)
{
    auto *viewModel = new MeetingCompactViewModel(m_clock, owner);
    QJSEngine::setObjectOwnership(viewModel, QJSEngine::CppOwnership);
    return viewModel;
}
