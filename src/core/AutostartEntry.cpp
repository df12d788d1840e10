/*
 * Writes and judges XDG autostart entries for this program. startsProgram takes the user entry
 * over the system one, parses its Exec line with DesktopExec and compares the first argument with
 * the program after both pass through the resolver. The Exec value is built in two layers, Exec
 * quoting first and the file's string escapes second, the reverse of the order in which
 * DesktopEntry and DesktopExec read it back.
 */
#include "core/AutostartEntry.h"

#include "core/DesktopExec.h"

#include <QFileInfo>
#include <QLocale>

namespace {

// Inside double quotes these four take a backslash; a percent sign is doubled
// so it is not read as a field code.
QString quotedForExec(const QString &argument)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        // Example: a"b%c becomes "a\"b%%c", the double quote backslashed and the percent doubled.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
        out += c;
    }
    return out + QLatin1Char('"');
}

// The file's own string escapes, undone before the Exec rules read the value.
QString escapedForFile(const QString &value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

}

namespace AutostartEntry {

bool startsProgram(const std::optional<DesktopEntry> &user, const std::optional<DesktopEntry> &system,
    const QString &program, const ProgramResolver &resolve)
{
    const std::optional<DesktopEntry> &entry = user ? user : system;
    if (!entry || entry->type != QLatin1String("Application") || entry->hidden || !entry->autostartEnabled)
        return false;
    const auto argv = DesktopExec::arguments(*entry, {});
    // An Exec line DesktopExec rejects, or an empty one, starts nothing of ours.
    return argv && resolve(argv->first()) == resolve(program);
}

QByteArray enabling(const QString &program, const QString &name, const QString &icon)
{
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nIcon=%3\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(escapedForFile(name), execArgument(program), escapedForFile(icon))
        .toUtf8();
}

QByteArray hiding()
{
    return "[Desktop Entry]\nType=Application\nHidden=true\n";
}

QString execArgument(const QString &argument)
{
    // Example: a path holding one backslash gets two from Exec quoting and four in the file;
    // /opt/my app becomes "/opt/my app".
    return escapedForFile(quotedForExec(argument));
}

std::optional<DesktopEntry> read(const QString &path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    // An unparsable file becomes a default entry whose empty type startsProgram rejects.
    return DesktopEntry::read(path, QLocale::c()).value_or(DesktopEntry {});
}

}
