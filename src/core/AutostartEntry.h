#pragma once

#include "core/DesktopEntry.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The rules of an XDG autostart entry that starts this program at login.
namespace AutostartEntry {

// Maps a program named by an Exec line to the file it runs, so that a link or
// a bare name on PATH compares equal to the program's own path.
using ProgramResolver = std::function<QString(const QString &program)>;

// Whether the entries start `program` at login. The user's entry, where there
// is one, hides the system's entry of the same name; an entry that is hidden,
// switched off, of another type, malformed or naming another program starts
// nothing of ours.
bool startsProgram(const std::optional<DesktopEntry> &user, const std::optional<DesktopEntry> &system,
    const QString &program, const ProgramResolver &resolve);

// The text of an entry that starts `program`, its path quoted for the Exec line.
QByteArray enabling(const QString &program, const QString &name, const QString &icon);
// The text of a user entry that hides a system entry of the same name.
QByteArray hiding();

// One argument of an Exec line, quoted and escaped as written in the file.
QString execArgument(const QString &argument);

// Nothing when there is no file; a file that is no desktop entry reads as an
// empty entry, which starts nothing.
std::optional<DesktopEntry> read(const QString &path);

}
