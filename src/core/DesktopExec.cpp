/*
 * Turns an entry's Exec value into an argument list without a shell. split breaks it at unquoted
 * blanks and removes the quoting, expandWord replaces the field codes in each word, and arguments
 * drops whole file and URL codes, turns a lone %i into --icon and the icon, and rejects the whole
 * line on any malformed part.
 */
#include "core/DesktopExec.h"

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

bool isQuotedEscape(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\');
}

// Splits at unquoted blanks and undoes the quoting; nothing when malformed.
std::optional<QStringList> split(const QString &exec)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        // Inside quotes a backslash may only precede ", `, $ or \; outside quotes any backslash
        // rejects the line.
        if (quoted && c == QLatin1Char('\\')) {
            if (i + 1 == exec.size() || !isQuotedEscape(exec.at(i + 1)))
                return std::nullopt;
            word += exec.at(++i);
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && c == QLatin1Char('\\')) {
            return std::nullopt;
        } else if (!quoted && isBlank(c)) {
            // Runs of blanks give no empty words.
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inWord)
        words << word;
    return words;
}

// The codes of one word; nothing on an unknown code or a lone "%".
std::optional<QString> expandWord(const QString &word, const DesktopEntry &entry, const QString &entryPath)
{
    QString out;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word.at(i) != QLatin1Char('%')) {
            out += word.at(i);
            continue;
        }
        if (++i == word.size())
            return std::nullopt;
        switch (word.at(i).unicode()) {
        case '%':
            out += QLatin1Char('%');
            break;
        case 'c':
            out += entry.name;
            break;
        // %c gives the entry's localised name and %k the entry's path; no files or URLs are passed
        // here, so their codes expand to nothing.
        case 'k':
            out += entryPath;
            break;
        case 'f':
        case 'F':
        case 'u':
        case 'U':
        case 'i':
        case 'd':
        case 'D':
        case 'n':
        case 'N':
        case 'v':
        case 'm':
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// File and URL codes, and the deprecated ones, take their argument with them.
bool isDroppedWhole(const QString &word)
{
    static const QString codes = QStringLiteral("fFuUdDnNvm");
    // Only a code that is the whole word drops it; inside --file=%f the code just vanishes,
    // leaving --file=.
    return word.size() == 2 && word.at(0) == QLatin1Char('%') && codes.contains(word.at(1));
}

}

namespace DesktopExec {

std::optional<QStringList> arguments(const DesktopEntry &entry, const QString &entryPath)
{
    const auto words = split(entry.exec);
    if (!words)
        return std::nullopt;
    QStringList argv;
    for (const QString &word : *words) {
        // A lone %i becomes two arguments, or none without an icon; inside a longer word
        // expandWord drops it.
        if (word == QLatin1String("%i")) {
            if (!entry.icon.isEmpty())
                argv << QStringLiteral("--icon") << entry.icon;
            continue;
        }
        const auto expanded = expandWord(word, entry, entryPath);
        if (!expanded)
            return std::nullopt;
        if (!isDroppedWhole(word))
            argv << *expanded;
    }
    // Example: Exec=%f leaves no arguments and gives nothing; Exec="" gives an empty program name
    // and nothing too.
    if (argv.isEmpty() || argv.first().isEmpty())
        return std::nullopt;
    return argv;
}

}
