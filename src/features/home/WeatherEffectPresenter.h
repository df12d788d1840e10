#pragma once

#include "core/Clock.h"
#include "core/Rect.h"
#include "features/home/WeatherEffectSummary.h"
#include "platform/ScreenInfo.h"

#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class PanelWindowPort;
class PointerMonitorPort;
class ReduceMotionPort;
class ScreenPort;

// Plays the full-screen weather effect for three seconds on the screen under
// the pointer, one at a time: a new one replaces the one playing. Not shown
// under Reduce Motion, nor without a compositing manager (transparent pixels
// would show black over the whole screen).
class WeatherEffectPresenter : public QObject {
    Q_OBJECT
public:
    struct Platform {
        ReduceMotionPort &reduceMotion;
        ScreenPort &screens;
        PointerMonitorPort &pointer;
        PanelWindowPort &windows;
    };
    // Makes the effect's window over `screen`; it goes when the object goes.
    using PanelFactory
        = std::function<std::unique_ptr<QObject>(const Rect &screen, const WeatherEffectSummary &summary)>;

    WeatherEffectPresenter(
        Platform platform, Clock &clock, PanelFactory makePanel, QObject *parent = nullptr);
    ~WeatherEffectPresenter() override;

    void present(const WeatherEffectSummary &summary);
    // Removes the effect at once; harmless when none plays.
    void dismiss();
    bool isPresenting() const { return m_panel != nullptr; }

    // The first screen holding the pointer, else the primary one (listed first).
    static std::optional<Rect> chooseScreen(Point pointer, const QList<ScreenInfo> &screens);

Q_SIGNALS:
    void presentingChanged();

private:
    Platform m_platform;
    Clock &m_clock;
    PanelFactory m_makePanel;
    std::unique_ptr<QObject> m_panel;
    Clock::TaskId m_dismissTask = 0;
};
