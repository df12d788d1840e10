/*
 * Picks a theme icon for a URL by its name alone and renders it at the requested square pixel
 * size. When the theme yields nothing, it falls back to a tinted symbol.
 */
#include "features/shelf/ShelfFileIcon.h"

#include "shared/Symbols.h"

#include <QIcon>
#include <QMimeDatabase>

namespace ShelfFileIcon {

QImage forFile(const QUrl &url, int pixels)
{
    const QString path = url.path();
    QIcon icon;
    // A trailing slash marks a folder URL, which gets the folder icon without any MIME lookup.
    if (path.endsWith(QLatin1Char('/'))) {
        icon = QIcon::fromTheme(QStringLiteral("folder"));
    } else {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
        // The type's generic icon is used when the theme lacks the specific one.
        icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    }
    const QImage image = icon.pixmap(pixels, pixels).toImage();
    if (!image.isNull())
        return image;
    return Symbols::tinted(QStringLiteral("doc.fill"), QSizeF(pixels, pixels), 1, QColor(255, 255, 255, 153));
}

}
