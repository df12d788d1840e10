#pragma once

#include "features/home/WeatherEffectSummary.h"
#include "features/home/WeatherSnapshot.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class AppSettings;
class ReduceMotionPort;
class WeatherService;

// The weather row's state and texts: the set-city prompt, the conditions, the
// failure with its retry, or the loading line. Mirrors the service and the
// settings; refreshes each time the row comes on screen.
class WeatherViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HomeFeature")
    Q_PROPERTY(bool isOnScreen READ isOnScreen WRITE setIsOnScreen NOTIFY isOnScreenChanged)
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    Q_PROPERTY(RowState rowState READ rowState NOTIFY changed)
    Q_PROPERTY(bool showsRetry READ showsRetry NOTIFY changed)
    Q_PROPERTY(QString symbolName READ symbolName NOTIFY changed)
    Q_PROPERTY(bool symbolFlickers READ symbolFlickers NOTIFY changed)
    Q_PROPERTY(QString temperature READ temperature NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QString highLow READ highLow NOTIFY changed)
    Q_PROPERTY(QString accessibleText READ accessibleText NOTIFY changed)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)

public:
    enum class RowState { SetCity, Conditions, Failure, Loading };
    Q_ENUM(RowState)

    using EffectPresenter = std::function<void(const WeatherEffectSummary &)>;

    WeatherViewModel(WeatherService &service, AppSettings &settings, ReduceMotionPort &reduceMotion,
        std::function<void()> openSettingsWindow, EffectPresenter presentEffect = {},
        QObject *parent = nullptr);

    // Halves away from zero, no grouping, then a degree sign: 21.4 gives 21°.
    static QString temperatureText(double value);
    static QString highLowText(const WeatherSnapshot &snapshot);
    // The place is the city's name up to its first comma, untrimmed.
    static WeatherEffectSummary effectSummary(
        const WeatherSnapshot &snapshot, const std::optional<QString> &cityName);

    bool isOnScreen() const { return m_isOnScreen; }
    void setIsOnScreen(bool onScreen);
    bool isShown() const;
    RowState rowState() const;
    bool showsRetry() const;
    QString symbolName() const;
    bool symbolFlickers() const;
    QString temperature() const;
    QString label() const;
    QString highLow() const;
    QString accessibleText() const;
    bool reduceMotion() const;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void openSettings() const;
    // Plays the full-screen effect for the conditions shown; the row closes the island.
    Q_INVOKABLE void showEffect() const;

Q_SIGNALS:
    void isOnScreenChanged();
    void changed();
    void reduceMotionChanged();

private:
    void refreshIfOnScreen();

    WeatherService &m_service;
    AppSettings &m_settings;
    ReduceMotionPort &m_reduceMotion;
    std::function<void()> m_openSettingsWindow;
    EffectPresenter m_presentEffect;
    bool m_isOnScreen = false;
};
