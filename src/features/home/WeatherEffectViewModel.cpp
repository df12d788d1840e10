/*
 * Holds one summary for the effect's QML and turns clock readings into elapsed time on each tick.
 * Opacity and scale are computed from that stored time whenever they are read.
 */
#include "features/home/WeatherEffectViewModel.h"

#include "core/Clock.h"
#include "features/home/WeatherEffectTimeline.h"

WeatherEffectViewModel::WeatherEffectViewModel(WeatherEffectSummary summary, Clock &clock, QObject *parent)
    : QObject(parent), m_summary(std::move(summary)), m_clock(clock), m_start(clock.uptime())
{
}

QString WeatherEffectViewModel::symbolName() const
{
    return WeatherKinds::symbolName(m_summary.kind);
}

double WeatherEffectViewModel::opacity() const
{
    return WeatherEffectTimeline::opacity(m_time);
}

double WeatherEffectViewModel::cardScale() const
{
    return WeatherEffectTimeline::cardScale(m_time);
}

void WeatherEffectViewModel::tick()
{
    const double time = m_clock.uptime() - m_start;
    // An unchanged reading emits nothing, so bindings are not evaluated again.
    if (time == m_time)
        return;
    m_time = time;
    Q_EMIT timeChanged();
}
