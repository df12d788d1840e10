/*
 * Lists the web search engines a stored setting can choose among.
 */
#pragma once

#include "shared/StoredEnum.h"

enum class SearchEngine { google, duckDuckGo, bing };

template <> std::span<const EnumCase<SearchEngine>> casesOf<SearchEngine>();
