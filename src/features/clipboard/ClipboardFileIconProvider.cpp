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
    const QSize wanted = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(28, 28);
    const QPixmap pixmap = icon.pixmap(wanted);
    if (size)
        *size = pixmap.size();
    return pixmap;
}
