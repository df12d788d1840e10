/*
 * Holds the weather city search field and its flags, and stores a found city in the settings. A
 * generation counter lets only the newest search's answer take effect.
 */
#include "features/home/CitySearchViewModel.h"

#include "features/home/WeatherService.h"
#include "shared/AppSettings.h"

#include <QCoreApplication>

namespace {

// Spaces and tabs only: a line break is left in place.
QString trimmedOfSpacesAndTabs(const QString &text)
{
    // Only spaces and tabs count as blank here, so a query of line breaks alone is still
    // searchable.
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

}

CitySearchViewModel::CitySearchViewModel(WeatherService &service, AppSettings &settings, QObject *parent)
    : QObject(parent), m_service(service), m_settings(settings)
{
    connect(&settings, &AppSettings::weatherCityNameChanged, this, &CitySearchViewModel::cityNameChanged);
}

void CitySearchViewModel::setCityQuery(const QString &query)
{
    if (m_cityQuery == query)
        return;
    m_cityQuery = query;
    Q_EMIT cityQueryChanged();
    Q_EMIT canSearchChanged();
}

bool CitySearchViewModel::canSearch() const
{
    // Depends on both the query and the search state, which is why both setters emit
    // canSearchChanged.
    return !m_isSearching && !trimmedOfSpacesAndTabs(m_cityQuery).isEmpty();
}

QString CitySearchViewModel::cityName() const
{
    return m_settings.weatherCityName().value_or(QString());
}

QString CitySearchViewModel::prompt() const
{
    const auto name = m_settings.weatherCityName();
    // With no city stored, the field shows an example name instead.
    return name ? *name : QCoreApplication::translate("Weather", "e.g. Istanbul");
}

void CitySearchViewModel::search()
{
    const QString name = trimmedOfSpacesAndTabs(m_cityQuery);
    if (name.isEmpty())
        return;
    // Each search takes a new generation; an answer carrying an older one returns unused.
    const quint64 generation = ++m_generation;
    setIsSearching(true);
    // The previous outcome is cleared so that a stale "not found" or "unreachable" does not stay
    // visible during the new search.
    setNotFound(false);
    setUnreachable(false);
    // Passing this as context lets the service tie the callback to this object's lifetime.
    m_service.searchCity(name, this, [this, generation](const CitySearchResult &result) {
        if (generation != m_generation)
            return;
        if (result.match) {
            m_settings.setWeatherCityName(result.match->displayName);
            m_settings.setWeatherLatitude(result.match->latitude);
            m_settings.setWeatherLongitude(result.match->longitude);
            // A match clears the field; no match keeps the text so it can be corrected.
            setCityQuery(QString());
        } else if (result.answered) {
            setNotFound(true);
        } else {
            setUnreachable(true);
        }
        // Cleared last, after the outcome flags are set; a dropped older answer leaves it to the
        // newer search.
        setIsSearching(false);
    });
}

void CitySearchViewModel::setIsSearching(bool searching)
{
    if (m_isSearching == searching)
        return;
    m_isSearching = searching;
    Q_EMIT isSearchingChanged();
    Q_EMIT canSearchChanged();
}

void CitySearchViewModel::setNotFound(bool notFound)
{
    if (m_notFound == notFound)
        return;
    m_notFound = notFound;
    Q_EMIT notFoundChanged();
}

void CitySearchViewModel::setUnreachable(bool unreachable)
{
    if (m_unreachable == unreachable)
        return;
    m_unreachable = unreachable;
    Q_EMIT unreachableChanged();
}
