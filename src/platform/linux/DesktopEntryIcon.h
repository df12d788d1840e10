#pragma once

#include <QImage>
#include <QString>

// The icon a desktop entry names: a theme name, or an image file given by path.
struct DesktopEntryIcon {
    static constexpr qint64 maxIconBytes = 4 * 1024 * 1024;
    static constexpr int iconSide = 128;

    QString themeName; // looked up through the icon theme
    QImage image; // read from the path the entry gives

    // A desktop-file id as players publish it: a file name without ".desktop",
    // never a path.
    static bool isPlainId(const QString &id);
    // Reads the entry with that id from the XDG data folders through GIO, and
    // an icon file it names by path. Blocks: for an artwork thread only.
    static DesktopEntryIcon resolve(const QString &id);
};
