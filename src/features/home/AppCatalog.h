#pragma once

#include "features/home/AppShortcut.h"

#include <QList>
#include <QLocale>
#include <QStringList>

class DesktopApplicationsPort;

// The applications the desktop shows this user, from the XDG data folders'
// "applications" folders, by name in the order of the user's language. Those
// without a name are left out. Reads files: for a worker thread.
namespace AppCatalog {
QList<AppShortcut> installed(
    const DesktopApplicationsPort &applications, const QStringList &dataFolders, const QLocale &locale);
}
