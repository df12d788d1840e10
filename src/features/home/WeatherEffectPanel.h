#pragma once

#include "features/home/WeatherEffectSummary.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <memory>

class Clock;
class PanelWindowPort;
class QQmlEngine;
class QQuickItem;
class WeatherEffectViewModel;

// The window of one playing of the weather effect, over the whole of one
// screen (`geometry`, in Qt's desktop coordinates): it never takes a click,
// the keyboard focus or a place in the taskbar, and stays under the islands.
// Gone with the object.
class WeatherEffectPanel : public QObject {
    Q_OBJECT
public:
    WeatherEffectPanel(QQmlEngine &engine, PanelWindowPort &windows, Clock &clock, const QRect &geometry,
        const WeatherEffectSummary &summary, QObject *parent = nullptr);
    ~WeatherEffectPanel() override;

    QQuickWindow &window() { return *m_window; }

private:
    std::unique_ptr<QQuickWindow> m_window;
    WeatherEffectViewModel *m_model;
    QPointer<QQuickItem> m_view;
};
