#pragma once

#include "features/home/WeatherEffectSummary.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Clock;

// One playing of the full-screen weather effect: the summary and, on each
// display frame (tick), the seconds since it started with the fade and the
// card's size at that moment. Nothing else carries over between frames.
class WeatherEffectViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the weather effect's window")
    Q_PROPERTY(int kind READ kind CONSTANT)
    Q_PROPERTY(QString symbolName READ symbolName CONSTANT)
    Q_PROPERTY(QString temperature READ temperature CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(double time READ time NOTIFY timeChanged)
    Q_PROPERTY(double opacity READ opacity NOTIFY timeChanged)
    Q_PROPERTY(double cardScale READ cardScale NOTIFY timeChanged)

public:
    WeatherEffectViewModel(WeatherEffectSummary summary, Clock &clock, QObject *parent = nullptr);

    int kind() const { return int(m_summary.kind); }
    QString symbolName() const;
    QString temperature() const { return m_summary.temperature; }
    QString subtitle() const { return m_summary.subtitle(); }
    double time() const { return m_time; }
    double opacity() const;
    double cardScale() const;

    // Reads the clock for the frame about to be drawn.
    Q_INVOKABLE void tick();

Q_SIGNALS:
    void timeChanged();

private:
    WeatherEffectSummary m_summary;
    Clock &m_clock;
    double m_start;
    double m_time = 0;
};
