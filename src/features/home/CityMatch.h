#pragma once

#include <QString>
#include <optional>

// The best match of a city look-up: "Name, Country" and where it lies.
struct CityMatch {
    QString displayName;
    double latitude = 0;
    double longitude = 0;
};

// What a city look-up gave. No match with `answered` false means the service
// could not be reached (no connection, no answer in time), not that no city
// has that name.
struct CitySearchResult {
    std::optional<CityMatch> match;
    bool answered = true;
};
