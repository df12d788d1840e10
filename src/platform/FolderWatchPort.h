#pragma once

#include <QString>
#include <functional>

// Changes inside one folder: any file in it created, written, closed after
// writing, moved or removed, and the folder itself appearing or going away.
// One folder at a time; a folder that does not exist yet is waited for.
class FolderWatchPort {
public:
    virtual ~FolderWatchPort() = default;

    // Starts calling onChange on the main thread, as often as the platform
    // reports changes; false when neither the folder nor any folder above it
    // can be watched.
    virtual bool watch(const QString &folder, std::function<void()> onChange) = 0;
    virtual void unwatch() = 0;
};
