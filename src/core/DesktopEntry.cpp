/*
 * Parses the [Desktop Entry] group of a desktop file into a DesktopEntry. mainGroup collects the
 * group's raw values, parse picks the needed keys and undoes string escapes, and read checks the
 * file's kind and size before handing its bytes to parse.
 */
#include "core/DesktopEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

QString unescaped(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A trailing backslash is kept. Example: a\sb gives "a b", while \" stays as \" for the
        // Exec splitter.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case '\\':
            out += QLatin1Char('\\');
            break;
        // Anything else is left for the Exec rules to judge.
        default:
            out += c;
            out += next;
            break;
        }
    }
    return out;
}

// The keys of the main group, localised ones included, as written.
std::optional<QHash<QString, QString>> mainGroup(const QByteArray &text)
{
    QHash<QString, QString> keys;
    bool found = false;
    bool inMain = false;
    // Lines split on \n and trimmed, so the \r of CRLF files goes too.
    for (const QByteArray &raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header ends the main group; a later [Desktop Entry] reopens it.
            inMain = line == QLatin1String("[Desktop Entry]");
            found = found || inMain;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The first occurrence of a key wins; lines without = or starting with = are skipped.
        if (inMain && equals > 0 && !keys.contains(line.left(equals).trimmed()))
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    // A file with only other groups gives nothing; an empty main group gives an empty hash.
    return found ? std::optional(keys) : std::nullopt;
}

// Name[lang_COUNTRY], then Name[lang], then Name.
QString localised(const QHash<QString, QString> &keys, const QString &key, const QLocale &locale)
{
    const QString name = locale.name();
    const QString language = name.section(QLatin1Char('_'), 0, 0);
    // Example: for locale de_AT, Name[de_AT], then Name[de], then Name; none gives an empty
    // string.
    for (const QString &candidate : {key + u'[' + name + u']', key + u'[' + language + u']', key}) {
        if (keys.contains(candidate))
            return unescaped(keys.value(candidate));
    }
    return {};
}

bool isTrue(const QString &value)
{
    // Only the exact lowercase true counts; any other value, or none, is false.
    return value == QLatin1String("true");
}

}

bool DesktopEntry::isApplication() const
{
    return type == QLatin1String("Application") && !hidden && !exec.isEmpty();
}

std::optional<DesktopEntry> DesktopEntry::parse(const QByteArray &text, const QLocale &locale)
{
    const auto keys = mainGroup(text);
    if (!keys)
        return std::nullopt;
    DesktopEntry entry;
    entry.type = keys->value(QStringLiteral("Type"));
    entry.name = localised(*keys, QStringLiteral("Name"), locale);
    entry.icon = localised(*keys, QStringLiteral("Icon"), locale);
    entry.exec = unescaped(keys->value(QStringLiteral("Exec")));
    entry.tryExec = unescaped(keys->value(QStringLiteral("TryExec")));
    entry.workingDirectory = unescaped(keys->value(QStringLiteral("Path")));
    entry.terminal = isTrue(keys->value(QStringLiteral("Terminal")));
    entry.hidden = isTrue(keys->value(QStringLiteral("Hidden")));
    // A missing key or any value but false leaves autostart on.
    entry.autostartEnabled
        = keys->value(QStringLiteral("X-GNOME-Autostart-enabled")) != QLatin1String("false");
    return entry;
}

std::optional<DesktopEntry> DesktopEntry::read(const QString &path, const QLocale &locale)
{
    const QFileInfo info(path);
    // The size is checked before opening and the read is capped at 65536 bytes too, so a file that
    // grows in between is still read only that far.
    if (!info.isFile() || info.size() > maxBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(file.read(maxBytes), locale);
}
