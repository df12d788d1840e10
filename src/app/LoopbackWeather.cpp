#include "app/LoopbackWeather.h"

#include <QHostAddress>

namespace {

// Only this machine: a test build pointed elsewhere would send a user's
// place to a host nobody checked.
bool isLoopbackHttps(const QUrl &base)
{
    if (!base.isValid() || base.scheme() != QStringLiteral("https") || !base.path().isEmpty())
        return false;
    const QString host = base.host();
    return host == QStringLiteral("localhost") || QHostAddress(host).isLoopback();
}

}

std::optional<LoopbackWeather> LoopbackWeather::fromEnvironment(const QProcessEnvironment &environment)
{
    const QUrl base(environment.value(QStringLiteral("VANTO_WEATHER_BASE")), QUrl::StrictMode);
    if (!isLoopbackHttps(base))
        return std::nullopt;
    const auto certificates
        = QSslCertificate::fromPath(environment.value(QStringLiteral("VANTO_WEATHER_CA")));
    if (certificates.isEmpty())
        return std::nullopt;
    return LoopbackWeather {{base, base}, certificates};
}
