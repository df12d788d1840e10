#pragma once

#include "platform/DesktopApplication.h"

#include <QList>
#include <QStringList>
#include <optional>

// The installed applications as the desktop sees them. Both calls read files
// and may be made from any thread: for a worker, never the UI thread.
class DesktopApplicationsPort {
public:
    virtual ~DesktopApplicationsPort() = default;

    // The entries the desktop shows from the "applications" folders of these
    // data folders, the user's first; an entry id found first hides the same
    // id further on.
    virtual QList<DesktopApplication> shown(const QStringList &dataFolders) const = 0;
    // The entry at `path` when it is an application that can be started, shown
    // in menus or not.
    virtual std::optional<DesktopApplication> read(const QString &path) const = 0;
};
