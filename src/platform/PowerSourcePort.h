#pragma once

#include "platform/PowerSourceInfo.h"

#include <QList>
#include <QObject>
#include <optional>

// The machine's power sources. While watching, changed() follows every
// change the system announces; sources() reads a kept copy and never blocks.
class PowerSourcePort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False when power-source changes cannot be followed at all.
    virtual bool watch() = 0;
    virtual void unwatch() = 0;
    // Nothing while the information is unavailable (no power daemon).
    virtual std::optional<QList<PowerSourceInfo>> sources() const = 0;

Q_SIGNALS:
    void changed();
};
