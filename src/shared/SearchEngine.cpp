/*
 * Gives each search engine choice a stored key and a translatable label, read through casesOf.
 */
#include "shared/SearchEngine.h"

namespace {
constexpr EnumCase<SearchEngine> searchEngineCases[] = {
    {SearchEngine::google, "google", QT_TRANSLATE_NOOP("Labels", "Google")},
    {SearchEngine::duckDuckGo, "duckDuckGo", QT_TRANSLATE_NOOP("Labels", "DuckDuckGo")},
    {SearchEngine::bing, "bing", QT_TRANSLATE_NOOP("Labels", "Bing")},
};
}

template <> std::span<const EnumCase<SearchEngine>> casesOf<SearchEngine>()
{
    return searchEngineCases;
}
