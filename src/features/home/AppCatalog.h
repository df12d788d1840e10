#pragma once

#include "features/home/AppShortcut.h"

#include <QList>
#include <QLocale>
#include <QStringList>

// The applications installed for this user: the desktop entries of the XDG
// data folders' "applications" folders, an entry id found first (the user's
// own folder comes first) hiding the same id further on. Entries marked
// NoDisplay or Hidden, and those that are not applications, are left out.
// Reads files: for a worker thread.
namespace AppCatalog {
QList<AppShortcut> installed(const QStringList &dataFolders, const QLocale &locale);
}
