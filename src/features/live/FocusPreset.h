#pragma once

#include <QString>

// A focus session's length and the break that follows it, in minutes.
struct FocusPreset {
    int focusMinutes = 0;
    int breakMinutes = 0;

    // "25+5"
    QString id() const { return QString::number(focusMinutes) + '+' + QString::number(breakMinutes); }

    friend bool operator==(const FocusPreset &, const FocusPreset &) = default;
};
