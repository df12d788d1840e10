#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <optional>

// The keys of a desktop entry's [Desktop Entry] group that launching needs,
// string escapes undone, Name in the best match for the locale.
struct DesktopEntry {
    static constexpr qint64 maxBytes = 64 * 1024;

    QString type;
    QString name;
    QString icon;
    QString exec;
    QString tryExec;
    QString workingDirectory;
    bool terminal = false;
    bool hidden = false;
    // X-GNOME-Autostart-enabled: an autostart entry that says false starts nothing.
    bool autostartEnabled = true;

    // An application the user could start: the right type, not deleted, with a command.
    bool isApplication() const;

    // Nothing when the text has no [Desktop Entry] group.
    static std::optional<DesktopEntry> parse(const QByteArray &text, const QLocale &locale);
    // Reads a regular file of at most maxBytes; nothing otherwise.
    static std::optional<DesktopEntry> read(const QString &path, const QLocale &locale);
};
