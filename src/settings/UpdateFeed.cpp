/*
 * Reads the feed's JSON into a version and a download page. The body is refused as soon as any
 * member is missing, of the wrong kind or invalid.
 */
#include "settings/UpdateFeed.h"

#include "settings/AppVersion.h"

#include <QJsonDocument>
#include <QJsonObject>

std::optional<UpdateFeed> UpdateFeed::parse(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue version = object.value(QStringLiteral("version"));
    const QJsonValue url = object.value(QStringLiteral("url"));
    if (!version.isString() || !AppVersion::isValid(version.toString()) || !url.isString())
        return std::nullopt;
    // StrictMode rejects malformed addresses, which then fail isSecure's validity check.
    const QUrl page(url.toString(), QUrl::StrictMode);
    if (!isSecure(page))
        return std::nullopt;
    return UpdateFeed {version.toString(), page};
}

bool UpdateFeed::isSecure(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}
