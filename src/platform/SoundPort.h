#pragma once

#include <QString>

// Named event sounds of the desktop's sound theme. Playing never blocks and
// never reports: a sound the theme lacks is simply not heard.
class SoundPort {
public:
    virtual ~SoundPort() = default;

    // volume: amplitude from 0 to 1.
    virtual void play(const QString &name, double volume) = 0;
};
