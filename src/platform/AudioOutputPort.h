#pragma once

#include "platform/AudioOutputDevice.h"

#include <QObject>
#include <optional>

// The default audio output and its volume, mirrored from the sound server.
// defaultOutput() reads the mirror and never blocks.
class AudioOutputPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False when the sound server can never be followed from here.
    virtual bool watch() = 0;
    virtual void unwatch() = 0;
    // Nothing while no server is connected or it has no default output.
    virtual std::optional<AudioOutputDevice> defaultOutput() const = 0;

Q_SIGNALS:
    // The default output, its volume, mute or name changed.
    void changed();
    // A (re)connected server was read in full: what it reports now is the
    // starting state, not a change the user made.
    void connected();
};
