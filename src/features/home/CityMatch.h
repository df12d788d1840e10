#pragma once

#include <QString>

// The best match of a city look-up: "Name, Country" and where it lies.
struct CityMatch {
    QString displayName;
    double latitude = 0;
    double longitude = 0;
};
