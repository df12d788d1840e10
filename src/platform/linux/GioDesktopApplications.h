#pragma once

#include "platform/DesktopApplicationsPort.h"

// Desktop entries read through GIO, which applies the desktop's rules
// (OnlyShowIn/NotShowIn against XDG_CURRENT_DESKTOP, NoDisplay, TryExec, a
// missing program) and picks Name for the user's languages (LANGUAGE,
// LC_MESSAGES). GIO is handed only bytes we read ourselves: it would block for
// good on a named pipe and reads files of any size. Its own folder scan is not
// used either, as it reads the XDG folders once per process.
class GioDesktopApplications : public DesktopApplicationsPort {
public:
    static constexpr qint64 maxEntryBytes = 64 * 1024;
    static constexpr int maxEntriesPerFolder = 4000;

    QList<DesktopApplication> shown(const QStringList &dataFolders) const override;
    std::optional<DesktopApplication> read(const QString &path) const override;
    // The entry with this desktop-file id, from the first data folder that has
    // one; nothing when that one cannot be started.
    std::optional<DesktopApplication> find(const QString &id, const QStringList &dataFolders) const;
};
