#pragma once

#include "core/DelayedAction.h"
#include "notch/NotchAlert.h"

#include <QObject>
#include <optional>

// The one alert slot beside the notch. A new alert replaces the shown one at
// once and restarts the dismissal, so only the newest clearing is ever pending.
class NotchAlertCenter : public QObject {
    Q_OBJECT
public:
    explicit NotchAlertCenter(Clock &clock, QObject *parent = nullptr);

    std::optional<NotchAlert> current() const { return m_current; }
    void show(const NotchAlert &alert, double seconds);

Q_SIGNALS:
    void currentChanged();

private:
    void setCurrent(std::optional<NotchAlert> alert);

    std::optional<NotchAlert> m_current;
    DelayedAction m_dismiss;
};
