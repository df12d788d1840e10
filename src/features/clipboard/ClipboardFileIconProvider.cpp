/*
 * Turns a percent-encoded file name into a themed icon pixmap. The MIME type is guessed from the
 * extension alone, so the file is never opened.
 */
#include "features/clipboard/ClipboardFileIconProvider.h"

#include <QIcon>
#include <QMimeDatabase>
#include <QUrl>

ClipboardFileIconProvider::ClipboardFileIconProvider() : QQuickImageProvider(QQuickImageProvider::Pixmap) { }

QPixmap ClipboardFileIconProvider::requestPixmap(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QString name = QUrl::fromPercentEncoding(id.toUtf8());
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    const QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    // A missing or empty requested size falls back to 28 by 28.
    const QSize wanted = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(28, 28);
    QPixmap pixmap = icon.pixmap(wanted);
    // Without an icon theme the file shows no icon rather than a broken image.
    if (pixmap.isNull()) {
        pixmap = QPixmap(wanted);
        pixmap.fill(Qt::transparent);
    }
    // size may be null; when it is given, the engine learns the pixmap's actual size from it.
    if (size)
        *size = pixmap.size();
    return pixmap;
}
