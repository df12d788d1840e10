#include "features/home/AppIconProvider.h"

#include "core/ScaledImage.h"

#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QUrl>

namespace {

constexpr qint64 maxIconFileBytes = 4 * 1024 * 1024;

// Any program may write a desktop entry and the picture it names: a vector
// icon is drawn at the size asked, a picture is read at that size and only
// when it takes no more pixels than a picture shown may.
QIcon iconFile(const QString &path, QSize side)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maxIconFileBytes)
        return {};
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("svg") || suffix == QLatin1String("svgz"))
        return QIcon(path);
    QImageReader reader(path);
    return QIcon(QPixmap::fromImage(ScaledImage::readToShow(reader, side)));
}

QIcon iconFor(const QString &value, QSize side)
{
    if (value.startsWith(QLatin1Char('/')))
        return iconFile(value, side);
    if (value.isEmpty() || value.contains(QLatin1Char('/')))
        return {};
    return QIcon::fromTheme(value);
}

}

AppIconProvider::AppIconProvider() : QQuickImageProvider(QQuickImageProvider::Pixmap) { }

QPixmap AppIconProvider::requestPixmap(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QSize side = requestedSize.isValid() ? requestedSize : QSize(48, 48);
    QIcon icon = iconFor(QUrl::fromPercentEncoding(id.toLatin1()), side);
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    QPixmap pixmap = icon.pixmap(side);
    if (pixmap.isNull()) {
        pixmap = QPixmap(side);
        pixmap.fill(QColor(255, 255, 255, 40));
    }
    if (size)
        *size = pixmap.size();
    return pixmap;
}
