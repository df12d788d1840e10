#pragma once

#include "shared/SearchEngine.h"

#include <QUrl>
#include <optional>

// Tells a typed web address from search words. Only http and https addresses
// open as typed; anything else, a bare number included, is searched, and the
// words always reach the engine as one fully encoded value.
namespace WebSearch {
std::optional<QUrl> searchUrl(SearchEngine engine, const QString &query);
std::optional<QUrl> directUrl(const QString &trimmed);
std::optional<QUrl> resolvedUrl(const QString &text, SearchEngine engine);
}
