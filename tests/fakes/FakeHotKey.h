/*
 * Grabs of modifiers listed in `refused` fail but are still recorded. press() emits pressed() only
 * while a key is registered.
 */
#pragma once

#include "platform/HotKeyPort.h"

#include <QList>
#include <optional>

// Records every grab; keys listed in `refused` cannot be grabbed.
class FakeHotKey final : public HotKeyPort {
    Q_OBJECT
public:
    using HotKeyPort::HotKeyPort;

    bool registerKey(Qt::KeyboardModifiers modifiers) override
    {
        registrations << modifiers;
        if (refused.contains(modifiers))
            return false;
        // A refused grab returns before this line, so any earlier registration is kept.
        registered = modifiers;
        return true;
    }
    void unregisterKey() override
    {
        // Counted even when nothing was registered.
        registered.reset();
        ++unregistrations;
    }

    void press()
    {
        if (registered)
            Q_EMIT pressed();
    }

    std::optional<Qt::KeyboardModifiers> registered;
    QList<Qt::KeyboardModifiers> registrations;
    QList<Qt::KeyboardModifiers> refused;
    int unregistrations = 0;
};
