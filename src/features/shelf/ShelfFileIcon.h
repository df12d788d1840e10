#pragma once

#include <QImage>
#include <QUrl>

// The desktop's icon for a file's type, found by its name without touching
// the file; our own document symbol where the desktop has no icon theme.
namespace ShelfFileIcon {
QImage forFile(const QUrl &url, int pixels);
}
