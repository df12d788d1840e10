#pragma once

#include "platform/SoundPort.h"

#include <QThreadPool>

struct ca_context;

// Event sounds through libcanberra and the freedesktop sound theme. Opening
// the sound server can block, so every request runs on a worker of its own.
class CanberraSound final : public SoundPort {
public:
    CanberraSound();
    ~CanberraSound() override;
    CanberraSound(const CanberraSound &) = delete;
    CanberraSound &operator=(const CanberraSound &) = delete;

    void play(const QString &name, double volume) override;

private:
    ca_context *m_context = nullptr;
    QThreadPool m_worker;
};
