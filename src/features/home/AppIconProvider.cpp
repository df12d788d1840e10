#include "features/home/AppIconProvider.h"

#include <QFileInfo>
#include <QIcon>
#include <QUrl>

namespace {

constexpr qint64 maxIconFileBytes = 4 * 1024 * 1024;

QIcon iconFor(const QString &value)
{
    if (value.startsWith(QLatin1Char('/'))) {
        const QFileInfo file(value);
        return file.isFile() && file.size() <= maxIconFileBytes ? QIcon(value) : QIcon();
    }
    if (value.isEmpty() || value.contains(QLatin1Char('/')))
        return {};
    return QIcon::fromTheme(value);
}

}

AppIconProvider::AppIconProvider() : QQuickImageProvider(QQuickImageProvider::Pixmap) { }

QPixmap AppIconProvider::requestPixmap(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QSize side = requestedSize.isValid() ? requestedSize : QSize(48, 48);
    QIcon icon = iconFor(QUrl::fromPercentEncoding(id.toLatin1()));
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
