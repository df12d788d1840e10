/*
 * Decides whether and where the weather effect plays, and owns at most one panel. present checks
 * the ports and picks a screen from the pointer. It then dismisses the current panel, takes a new
 * one from the factory and schedules its own dismissal on the clock after the timeline's duration.
 * dismiss cancels that task and drops the panel; presentingChanged fires only when a panel appears
 * or goes.
 */
#include "features/home/WeatherEffectPresenter.h"

#include "features/home/WeatherEffectTimeline.h"
#include "platform/PanelWindowPort.h"
#include "platform/PointerMonitorPort.h"
#include "platform/ReduceMotionPort.h"
#include "platform/ScreenPort.h"

#include <algorithm>

WeatherEffectPresenter::WeatherEffectPresenter(
    Platform platform, Clock &clock, PanelFactory makePanel, QObject *parent)
    : QObject(parent), m_platform(platform), m_clock(clock), m_makePanel(std::move(makePanel))
{
}

WeatherEffectPresenter::~WeatherEffectPresenter()
{
    // The dismissal lambda captures this, so its task is cancelled before the presenter goes.
    m_clock.cancel(m_dismissTask);
}

std::optional<Rect> WeatherEffectPresenter::chooseScreen(Point pointer, const QList<ScreenInfo> &screens)
{
    const auto under = std::ranges::find_if(
        screens, [pointer](const ScreenInfo &screen) { return screen.frame.contains(pointer); });
    if (under != screens.end())
        return under->frame;
    if (screens.isEmpty())
        return std::nullopt;
    return screens.front().frame;
}

// A request that is refused leaves an effect already playing alone.
void WeatherEffectPresenter::present(const WeatherEffectSummary &summary)
{
    if (m_platform.reduceMotion.reduceMotion() || !m_platform.windows.hasCompositor())
        return;
    const std::optional<Rect> screen
        = chooseScreen(m_platform.pointer.location(), m_platform.screens.screens());
    if (!screen)
        return;
    dismiss();
    m_panel = m_makePanel(*screen, summary);
    if (!m_panel)
        return;
    m_dismissTask = m_clock.schedule(WeatherEffectTimeline::duration, this, [this] {
        // Cleared first, so dismiss does not cancel the task that is running now.
        m_dismissTask = 0;
        dismiss();
    });
    Q_EMIT presentingChanged();
}

void WeatherEffectPresenter::dismiss()
{
    m_clock.cancel(std::exchange(m_dismissTask, 0));
    if (!m_panel)
        return;
    m_panel.reset();
    Q_EMIT presentingChanged();
}
