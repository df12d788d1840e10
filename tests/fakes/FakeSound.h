/*
 * Plays nothing; it appends each sound name with its volume to `played`, in call order.
 */
#pragma once

#include "platform/SoundPort.h"

#include <QList>
#include <utility>

// Records every sound asked for.
class FakeSound final : public SoundPort {
public:
    void play(const QString &name, double volume) override { played << std::make_pair(name, volume); }

    QList<std::pair<QString, double>> played;
};
