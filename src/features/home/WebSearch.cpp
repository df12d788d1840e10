/*
 * Turns typed text into a URL to open. Trimmed text that passes the textual checks, parses
 * strictly as an http or https address with a dotted host, and whose typed host is not a bare
 * number opens directly; anything else becomes a percent-encoded q= query for the chosen engine.
 */
#include "features/home/WebSearch.h"

#include <QRegularExpression>

namespace {

bool startsWithScheme(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return scheme.match(text).hasMatch();
}

// The host as typed: QUrl would already have turned "3.14" into 3.0.0.14.
QString typedHost(const QString &address)
{
    QString authority = address.mid(address.indexOf(QStringLiteral("://")) + 3);
    authority = authority.left(authority.indexOf(QRegularExpression(QStringLiteral("[/?#]"))));
    authority = authority.mid(authority.lastIndexOf(QLatin1Char('@')) + 1);
    if (!authority.startsWith(QLatin1Char('[')) && authority.contains(QLatin1Char(':')))
        authority = authority.left(authority.indexOf(QLatin1Char(':')));
    return authority;
}

// Digits and dots open only as a full dotted quad; 3.14 is a number.
bool isNumberRatherThanAddress(const QString &host)
{
    static const QRegularExpression digitsAndDots(QStringLiteral("^[0-9.]+$"));
    if (!digitsAndDots.match(host).hasMatch())
        return false;
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return true;
    return std::any_of(parts.cbegin(), parts.cend(),
        [](const QString &part) { return part.isEmpty() || part.size() > 3 || part.toInt() > 255; });
}

}

namespace WebSearch {

std::optional<QUrl> searchUrl(SearchEngine engine, const QString &query)
{
    QUrl url;
    switch (engine) {
    case SearchEngine::google:
        url = QUrl(QStringLiteral("https://www.google.com/search"));
        break;
    case SearchEngine::duckDuckGo:
        url = QUrl(QStringLiteral("https://duckduckgo.com/"));
        break;
    case SearchEngine::bing:
        url = QUrl(QStringLiteral("https://www.bing.com/search"));
        break;
    }
    // The whole query is encoded into one q value, so "a&b=c" arrives as a single term rather than
    // as extra parameters.
    url.setQuery(
        QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(query)), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::optional<QUrl> directUrl(const QString &trimmed)
{
    // "hello world", "localhost" and "example." are searched without parsing.
    if (trimmed.contains(QLatin1Char(' ')) || !trimmed.contains(QLatin1Char('.'))
        || trimmed.endsWith(QLatin1Char('.')))
        return std::nullopt;
    const QString address = startsWithScheme(trimmed) ? trimmed : QStringLiteral("https://") + trimmed;
    const QUrl url(address, QUrl::StrictMode);
    // "foo/bar.baz" parses with host "foo" and is searched.
    if (!url.isValid() || !url.host().contains(QLatin1Char('.')))
        return std::nullopt;
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return std::nullopt;
    if (isNumberRatherThanAddress(typedHost(address)))
        return std::nullopt;
    return url;
}

std::optional<QUrl> resolvedUrl(const QString &text, SearchEngine engine)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A direct address is preferred; text that is empty after trimming yields nothing at all.
    if (const auto direct = directUrl(trimmed))
        return direct;
    return searchUrl(engine, trimmed);
}

}
