/*
 * Fetches the forecast for the configured place, and sends city searches through the same request
 * path. exchange files each request under a new key together with a timeout task. Whichever of the
 * reply and the timeout comes first calls complete, which removes the key, so the other one finds
 * nothing. finishForecast stores the snapshot and starts the freshness timer, or sets the failure
 * flag.
 */
#include "features/home/WeatherService.h"

#include "core/Clock.h"
#include "features/home/WeatherDecoder.h"
#include "shared/AppSettings.h"

#include <QPointer>

WeatherService::WeatherService(AppSettings &settings, HttpClient &http, Clock &clock,
    WeatherEndpoints endpoints, LocaleSource locale, QObject *parent)
    : QObject(parent), m_settings(settings), m_http(http), m_clock(clock), m_endpoints(std::move(endpoints)),
      m_locale(std::move(locale))
{
}

WeatherService::~WeatherService()
{
    // Each request still open is cancelled, since its callback captures this.
    for (const Exchange &pending : std::as_const(m_exchanges))
        m_http.cancel(pending.request);
}

void WeatherService::refresh(bool force)
{
    if (!m_settings.showsWeather() || m_isLoading)
        return;
    const auto latitude = m_settings.weatherLatitude();
    const auto longitude = m_settings.weatherLongitude();
    if (!latitude || !longitude)
        return;
    const Location location {*latitude, *longitude};
    // Coordinates are compared exactly. A different place clears the old snapshot at once, so its
    // weather is not shown while the new place loads.
    const bool samePlace = m_snapshotLocation && m_snapshotLocation->latitude == location.latitude
        && m_snapshotLocation->longitude == location.longitude;
    if (!samePlace)
        setSnapshot(std::nullopt);
    else if (!force && m_snapshot && m_isFresh)
        return;
    // Setting isLoading before the fetch makes any further refresh return early until
    // finishForecast clears it.
    setIsLoading(true);
    setDidFail(false);
    fetchForecast(location);
}

void WeatherService::fetchForecast(const Location &location)
{
    const auto url
        = WeatherRequest::forecastUrl(m_endpoints, location.latitude, location.longitude, m_locale());
    exchange(url, [this, location](const std::optional<QByteArray> &body) {
        finishForecast(location, body ? WeatherDecoder::forecast(*body, m_clock.now()) : std::nullopt);
    });
}

void WeatherService::finishForecast(const Location &location, const std::optional<WeatherSnapshot> &snapshot)
{
    if (snapshot) {
        setSnapshot(snapshot);
        m_snapshotLocation = location;
        m_isFresh = true;
        // The earlier freshness task is cancelled, so an older timer cannot mark the new snapshot
        // stale early.
        m_clock.cancel(m_freshnessTask);
        m_freshnessTask = m_clock.schedule(freshSeconds, this, [this] { m_isFresh = false; });
    } else {
        setDidFail(true);
    }
    setIsLoading(false);
}

void WeatherService::searchCity(const QString &name, QObject *context, CityAnswer answer)
{
    const QPointer<QObject> guard(context);
    exchange(WeatherRequest::citySearchUrl(m_endpoints, name, m_locale()),
        [guard, answer = std::move(answer)](const std::optional<QByteArray> &body) {
            // The answer runs only while context lives. A missing body gives the result built
            // here; a body gives whatever the decoder finds.
            if (guard)
                answer(body ? CitySearchResult {WeatherDecoder::city(*body)} : CitySearchResult {{}, false});
        });
}

void WeatherService::exchange(const std::optional<QUrl> &url, BodyAnswer answer)
{
    if (!url) {
        // With no URL, the answer comes at once, before this call returns.
        answer(std::nullopt);
        return;
    }
    // Keys only grow, so a late reply or timeout for a finished exchange finds no entry.
    const quint64 key = ++m_lastExchange;
    m_exchanges[key].answer = std::move(answer);
    m_exchanges[key].timeout = m_clock.schedule(timeoutSeconds, this, [this, key] {
        if (m_exchanges.contains(key))
            m_http.cancel(m_exchanges.value(key).request);
        complete(key, std::nullopt);
    });
    const HttpClient::RequestId request = m_http.get(*url, [this, key](const HttpClient::Result &result) {
        complete(key, result.transportOk ? std::optional(result.body) : std::nullopt);
    });
    // The reply may already have completed the key inside get, so the id is stored only while the
    // exchange is still open.
    if (m_exchanges.contains(key))
        m_exchanges[key].request = request;
}

void WeatherService::complete(quint64 key, const std::optional<QByteArray> &body)
{
    const auto found = m_exchanges.find(key);
    if (found == m_exchanges.end())
        return;
    // The entry is copied and erased before its answer runs, so the answer may start new exchanges
    // safely.
    const Exchange finished = *found;
    m_exchanges.erase(found);
    m_clock.cancel(finished.timeout);
    finished.answer(body);
}

void WeatherService::setSnapshot(const std::optional<WeatherSnapshot> &snapshot)
{
    if (m_snapshot == snapshot)
        return;
    m_snapshot = snapshot;
    Q_EMIT snapshotChanged();
}

void WeatherService::setIsLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT isLoadingChanged();
}

void WeatherService::setDidFail(bool failed)
{
    if (m_didFail == failed)
        return;
    m_didFail = failed;
    Q_EMIT didFailChanged();
}
