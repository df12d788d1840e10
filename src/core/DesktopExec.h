#pragma once

#include "core/DesktopEntry.h"

#include <QStringList>
#include <optional>

// Turns an entry's Exec value into the argument list of the program to start,
// by the desktop-entry rules: arguments split at unquoted blanks, double
// quotes with \" \` \$ \\ escapes inside, field codes expanded. File and URL
// codes expand to nothing (nothing is opened with the application), %i to
// "--icon <Icon>", %c to the name and %k to the entry's own path, each into
// the argument where it stands and never split. The result goes to the
// program as argv; no shell reads it, so $, ;, | and friends are plain text.
// Nothing for a malformed value: an unbalanced quote, an escape outside the
// allowed ones, an unknown field code, or no program at all.
namespace DesktopExec {
std::optional<QStringList> arguments(const DesktopEntry &entry, const QString &entryPath);
}
