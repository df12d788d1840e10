#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// The update feed: a JSON object naming the newest version and the page to
// download it from, e.g. {"version": "1.3.0", "url": "https://example.org/vanto"}.
// Other members are ignored.
struct UpdateFeed {
    QString version;
    QUrl downloadPage;

    // Nothing unless the body is such an object with a valid version and an
    // https page.
    static std::optional<UpdateFeed> parse(const QByteArray &body);
    // Only https addresses with a host are read or opened.
    static bool isSecure(const QUrl &url);
};
