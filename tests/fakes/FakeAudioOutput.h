#pragma once

#include "platform/AudioOutputPort.h"

// A default output set by the test; set() announces a change while watched,
// reconnect() a server that came back.
class FakeAudioOutput final : public AudioOutputPort {
    Q_OBJECT
public:
    using AudioOutputPort::AudioOutputPort;

    bool watch() override
    {
        watching = canWatch;
        return canWatch;
    }
    void unwatch() override { watching = false; }
    std::optional<AudioOutputDevice> defaultOutput() const override { return m_output; }

    // Emplaced, not assigned: GCC takes a moved-from empty optional for uninitialised.
    void set(const std::optional<AudioOutputDevice> &output)
    {
        if (output)
            m_output.emplace(*output);
        else
            m_output.reset();
        if (watching)
            Q_EMIT changed();
    }
    void reconnect(const AudioOutputDevice &output)
    {
        m_output.emplace(output);
        Q_EMIT connected();
    }

    bool canWatch = true;
    bool watching = false;

private:
    std::optional<AudioOutputDevice> m_output;
};
