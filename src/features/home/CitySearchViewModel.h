#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class WeatherService;

// Chooses the weather city by name: looks the typed name up and stores the
// match's name and coordinates in the settings. Only the newest search is
// applied; an older answer that arrives later is dropped. A service that
// could not be reached is told apart from a name that matches no city.
class CitySearchViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HomeFeature")
    Q_PROPERTY(QString cityQuery READ cityQuery WRITE setCityQuery NOTIFY cityQueryChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY isSearchingChanged)
    Q_PROPERTY(bool notFound READ notFound NOTIFY notFoundChanged)
    Q_PROPERTY(bool unreachable READ unreachable NOTIFY unreachableChanged)
    Q_PROPERTY(bool canSearch READ canSearch NOTIFY canSearchChanged)
    Q_PROPERTY(QString cityName READ cityName NOTIFY cityNameChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY cityNameChanged)

public:
    CitySearchViewModel(WeatherService &service, AppSettings &settings, QObject *parent = nullptr);

    QString cityQuery() const { return m_cityQuery; }
    void setCityQuery(const QString &query);
    bool isSearching() const { return m_isSearching; }
    bool notFound() const { return m_notFound; }
    bool unreachable() const { return m_unreachable; }
    bool canSearch() const;
    QString cityName() const;
    QString prompt() const;

    Q_INVOKABLE void search();

Q_SIGNALS:
    void cityQueryChanged();
    void isSearchingChanged();
    void notFoundChanged();
    void unreachableChanged();
    void canSearchChanged();
    void cityNameChanged();

private:
    void setIsSearching(bool searching);
    void setNotFound(bool notFound);
    void setUnreachable(bool unreachable);

    WeatherService &m_service;
    AppSettings &m_settings;
    QString m_cityQuery;
    bool m_isSearching = false;
    bool m_notFound = false;
    bool m_unreachable = false;
    quint64 m_generation = 0;
};
