#pragma once

#include "features/home/CityMatch.h"
#include "features/home/WeatherRequest.h"
#include "features/home/WeatherSnapshot.h"
#include "platform/HttpClient.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <optional>

class AppSettings;
class Clock;

// The one source of weather: the current conditions and today's high and low
// for the place in the settings, kept in memory, refreshed only when asked;
// and city look-ups by name. Requests give up after `timeoutSeconds`, so a
// stalled server ends as a failure that can be retried.
class WeatherService : public QObject {
    Q_OBJECT

public:
    static constexpr double freshSeconds = 1800;
    static constexpr double timeoutSeconds = 30;
    using LocaleSource = std::function<QLocale()>;
    using CityAnswer = std::function<void(const CitySearchResult &)>;

    WeatherService(
        AppSettings &settings, HttpClient &http, Clock &clock, WeatherEndpoints endpoints = {},
        LocaleSource locale = [] { return QLocale(); }, QObject *parent = nullptr);
    ~WeatherService() override;

    const std::optional<WeatherSnapshot> &snapshot() const { return m_snapshot; }
    bool isLoading() const { return m_isLoading; }
    bool didFail() const { return m_didFail; }

    // Starts at most one forecast fetch; a fresh forecast for the same place
    // is kept unless forced.
    void refresh(bool force);
    // The best match for the name, nothing, or no answer; stores nothing. `context` going
    // away drops the answer.
    void searchCity(const QString &name, QObject *context, CityAnswer answer);

Q_SIGNALS:
    void snapshotChanged();
    void isLoadingChanged();
    void didFailChanged();

private:
    using BodyAnswer = std::function<void(const std::optional<QByteArray> &)>;
    struct Location {
        double latitude;
        double longitude;
    };
    struct Exchange {
        HttpClient::RequestId request = 0;
        quint64 timeout = 0;
        BodyAnswer answer;
    };

    void fetchForecast(const Location &location);
    void finishForecast(const Location &location, const std::optional<WeatherSnapshot> &snapshot);
    void exchange(const std::optional<QUrl> &url, BodyAnswer answer);
    void complete(quint64 key, const std::optional<QByteArray> &body);
    void setSnapshot(const std::optional<WeatherSnapshot> &snapshot);
    void setIsLoading(bool loading);
    void setDidFail(bool failed);

    AppSettings &m_settings;
    HttpClient &m_http;
    Clock &m_clock;
    WeatherEndpoints m_endpoints;
    LocaleSource m_locale;
    std::optional<WeatherSnapshot> m_snapshot;
    std::optional<Location> m_snapshotLocation;
    bool m_isLoading = false;
    bool m_didFail = false;
    // Ages on the clock that counts through suspend, whatever the wall clock does.
    bool m_isFresh = false;
    quint64 m_freshnessTask = 0;
    quint64 m_lastExchange = 0;
    QHash<quint64, Exchange> m_exchanges;
};
