#pragma once

#include "platform/AudioOutputPort.h"

// What a port reports of the default output, for comparisons: its id (empty
// without one) and its volume (-1 without one).
inline QString defaultOutputId(const AudioOutputPort &output)
{
    return output.defaultOutput() ? output.defaultOutput()->id : QString();
}

inline double defaultOutputVolume(const AudioOutputPort &output)
{
    return output.defaultOutput() ? output.defaultOutput()->volume.value_or(-1) : -1;
}
