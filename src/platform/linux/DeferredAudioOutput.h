#pragma once

#include "platform/AudioOutputPort.h"

#include <QLibrary>
#include <memory>

// The sound server's client, loaded from its module once load() is called:
// libpulse brings libsndfile and its codecs, which the closed island does not
// need to show. Until then it reports what a server not yet joined reports, no
// output, so the module's first state arrives as the starting state, not as a
// change. Without the module the audio output is never followed.
class DeferredAudioOutput final : public AudioOutputPort {
    Q_OBJECT
public:
    explicit DeferredAudioOutput(const QString &modulePath, QObject *parent = nullptr);

    // Loads the module once and hands it a watch asked for before.
    void load();

    bool watch() override;
    void unwatch() override;
    std::optional<AudioOutputDevice> defaultOutput() const override;

private:
    QLibrary m_module;
    std::unique_ptr<AudioOutputPort> m_port;
    bool m_loaded = false;
    bool m_watching = false;
};
