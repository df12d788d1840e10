#pragma once

#include "features/home/WeatherRequest.h"

#include <QList>
#include <QProcessEnvironment>
#include <QSslCertificate>
#include <optional>

// The weather service of a test run, for the test build of the program only:
// an https address on this machine and the certificate it serves, both named
// in the environment at start. The installed program never reads them.
struct LoopbackWeather {
    WeatherEndpoints endpoints;
    QList<QSslCertificate> certificates;

    // From VANTO_WEATHER_BASE and VANTO_WEATHER_CA; nothing unless the base
    // is https on a loopback address and the file holds a certificate.
    static std::optional<LoopbackWeather> fromEnvironment(const QProcessEnvironment &environment);
};
