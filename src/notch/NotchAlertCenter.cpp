/*
 * Shows one alert at a time and clears it when its dismissal fires.
 */
#include "notch/NotchAlertCenter.h"

NotchAlertCenter::NotchAlertCenter(Clock &clock, QObject *parent)
    : QObject(parent), m_dismiss(clock, this) { }

void NotchAlertCenter::show(const NotchAlert &alert, double seconds)
{
    setCurrent(alert);
    m_dismiss.start(seconds, [this] { setCurrent(std::nullopt); });
}

void NotchAlertCenter::setCurrent(std::optional<NotchAlert> alert)
{
    // Showing the same alert again emits nothing, but show() still restarts the dismissal.
    if (m_current == alert)
        return;
    m_current = alert;
    Q_EMIT currentChanged();
}
