/*
 * Exposes the weather row to QML by reading the service's snapshot and the settings afresh on
 * every property read, keeping only the on-screen flag itself. One changed signal, forwarded from
 * the service's and the settings' change signals, makes QML re-read all the computed properties at
 * once. Showing the row or turning weather on asks the service to refresh, but only while both
 * hold. The static text helpers also build the summary handed to the full-screen effect.
 */
#include "features/home/WeatherViewModel.h"

#include "features/home/WeatherKind.h"
#include "features/home/WeatherService.h"
#include "platform/ReduceMotionPort.h"
#include "shared/AppSettings.h"

#include <QCoreApplication>
#include <cmath>

WeatherViewModel::WeatherViewModel(WeatherService &service, AppSettings &settings,
    ReduceMotionPort &reduceMotion, std::function<void()> openSettingsWindow, EffectPresenter presentEffect,
    QObject *parent)
    : QObject(parent), m_service(service), m_settings(settings), m_reduceMotion(reduceMotion),
      m_openSettingsWindow(std::move(openSettingsWindow)), m_presentEffect(std::move(presentEffect))
{
    // Every kind of service change funnels into the single changed signal, since every computed
    // property notifies on it.
    for (auto signal : {&WeatherService::snapshotChanged, &WeatherService::isLoadingChanged,
             &WeatherService::didFailChanged})
        connect(&service, signal, this, &WeatherViewModel::changed);
    for (auto signal : {&AppSettings::showsWeatherChanged, &AppSettings::weatherLatitudeChanged,
             &AppSettings::weatherLongitudeChanged})
        connect(&settings, signal, this, &WeatherViewModel::changed);
    // Turning weather on while the row is visible fetches at once; this runs beside the changed
    // connection above.
    connect(&settings, &AppSettings::showsWeatherChanged, this, &WeatherViewModel::refreshIfOnScreen);
    connect(&reduceMotion, &ReduceMotionPort::changed, this, &WeatherViewModel::reduceMotionChanged);
}

// Halves go away from zero: 21.5 gives 22°, -3.5 gives -4°.
QString WeatherViewModel::temperatureText(double value)
{
    // Beyond what any forecast gives; lround would be undefined there.
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return QStringLiteral("\u2013\u00b0");
    return QString::number(std::lround(value)) + QStringLiteral("\u00b0");
}

QString WeatherViewModel::highLowText(const WeatherSnapshot &snapshot)
{
    // Each side goes through temperatureText, so a high of 21.6 and a low of 12.4 give "H 22  L
    // 12", and a non-finite side shows the placeholder.
    return QCoreApplication::translate("Weather", "H %1  L %2")
        .arg(temperatureText(snapshot.high), temperatureText(snapshot.low));
}

WeatherEffectSummary WeatherViewModel::effectSummary(
    const WeatherSnapshot &snapshot, const std::optional<QString> &cityName)
{
    // With no saved name the place stays empty; "Paris, France" gives "Paris", and a name without
    // a comma is kept whole.
    std::optional<QString> place;
    if (cityName)
        place = cityName->section(QLatin1Char(','), 0, 0);
    return {WeatherKinds::fromCode(snapshot.code, snapshot.isDaytime), temperatureText(snapshot.temperature),
        place};
}

void WeatherViewModel::setIsOnScreen(bool onScreen)
{
    // Repeated reports of the same visibility neither re-emit nor start another fetch.
    if (m_isOnScreen == onScreen)
        return;
    m_isOnScreen = onScreen;
    Q_EMIT isOnScreenChanged();
    refreshIfOnScreen();
}

void WeatherViewModel::refreshIfOnScreen()
{
    // The service's refresh is passed false here, where retry passes true.
    if (m_isOnScreen && m_settings.showsWeather())
        m_service.refresh(false);
}

bool WeatherViewModel::isShown() const
{
    return m_settings.showsWeather();
}

// A place needs both coordinates; with one missing the service could never
// fetch and the row would wait for ever.
WeatherViewModel::RowState WeatherViewModel::rowState() const
{
    // Checked before the snapshot, so clearing either coordinate shows the prompt even while a
    // snapshot is still held.
    if (!m_settings.weatherLatitude() || !m_settings.weatherLongitude())
        return RowState::SetCity;
    // A held snapshot wins over a failure: a failed refresh after a success keeps showing the last
    // conditions.
    if (m_service.snapshot())
        return RowState::Conditions;
    return showsRetry() ? RowState::Failure : RowState::Loading;
}

bool WeatherViewModel::showsRetry() const
{
    return m_service.didFail() && !m_service.snapshot();
}

QString WeatherViewModel::symbolName() const
{
    const auto &snapshot = m_service.snapshot();
    // Without a snapshot the cloudy kind's symbol is shown, so the glyph is never empty;
    // symbolFlickers is false in that case.
    return WeatherKinds::symbolName(
        snapshot ? WeatherKinds::fromCode(snapshot->code, snapshot->isDaytime) : WeatherKind::cloudy);
}

bool WeatherViewModel::symbolFlickers() const
{
    const auto &snapshot = m_service.snapshot();
    return snapshot && WeatherKinds::flickers(WeatherKinds::fromCode(snapshot->code, snapshot->isDaytime));
}

QString WeatherViewModel::temperature() const
{
    const auto &snapshot = m_service.snapshot();
    return snapshot ? temperatureText(snapshot->temperature) : QString();
}

QString WeatherViewModel::label() const
{
    const auto &snapshot = m_service.snapshot();
    return snapshot ? WeatherKinds::label(WeatherKinds::fromCode(snapshot->code, snapshot->isDaytime))
                    : QString();
}

QString WeatherViewModel::highLow() const
{
    const auto &snapshot = m_service.snapshot();
    return snapshot ? highLowText(*snapshot) : QString();
}

QString WeatherViewModel::accessibleText() const
{
    // Empty without a snapshot, so nothing describes the effect action while there are no
    // conditions.
    if (!m_service.snapshot())
        return {};
    return QCoreApplication::translate("Weather", "%1, %2. Shows the weather on screen.")
        .arg(label(), temperature());
}

bool WeatherViewModel::reduceMotion() const
{
    return m_reduceMotion.reduceMotion();
}

void WeatherViewModel::retry()
{
    // Unlike refreshIfOnScreen, this checks neither visibility nor the showsWeather setting.
    m_service.refresh(true);
}

void WeatherViewModel::openSettings() const
{
    // Either callback may be an empty function, the presenter being empty by default, so each is
    // tested before the call.
    if (m_openSettingsWindow)
        m_openSettingsWindow();
}

void WeatherViewModel::showEffect() const
{
    const auto &snapshot = m_service.snapshot();
    // The city name is read from the settings at the moment of the call, not when the snapshot
    // arrived.
    if (snapshot && m_presentEffect)
        m_presentEffect(effectSummary(*snapshot, m_settings.weatherCityName()));
}
