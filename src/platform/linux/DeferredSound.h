#pragma once

#include "platform/SoundPort.h"

#include <QLibrary>
#include <memory>

// The event sounds, loaded from their module on the first sound: libcanberra
// brings the sound server's client and audio codecs, which the closed island
// does not need. Without the module no sound is heard.
class DeferredSound final : public SoundPort {
public:
    explicit DeferredSound(const QString &modulePath);

    void play(const QString &name, double volume) override;

private:
    QLibrary m_module;
    std::unique_ptr<SoundPort> m_port;
    bool m_loaded = false;
};
