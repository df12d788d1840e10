#pragma once

#include <QString>
#include <functional>

// Changes inside one folder: any file in it created, written, moved or
// removed, and the folder itself going away. One folder at a time.
class FolderWatchPort {
public:
    virtual ~FolderWatchPort() = default;

    // Starts calling onChange on the main thread, as often as the platform
    // reports changes; false when the folder cannot be watched.
    virtual bool watch(const QString &folder, std::function<void()> onChange) = 0;
    virtual void unwatch() = 0;
};
