#pragma once

#include "LayerLog.h"

#include <QDebug>
#include <QLibrary>
#include <memory>

// Makes an adapter through its module's entry function. Without the module or
// its entry the feature is unavailable, and a warning says which and why.
template <typename Port>
std::unique_ptr<Port> portFromModule(QLibrary &module, const char *entry, const char *feature)
{
    using Create = Port *(*)();
    const auto create = reinterpret_cast<Create>(module.resolve(entry));
    if (!create) {
        qCWarning(layerLog).noquote() << feature << "unavailable:" << module.errorString();
        return {};
    }
    return std::unique_ptr<Port>(create());
}
