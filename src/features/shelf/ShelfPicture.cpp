/*
 * Holds one image and paints it scaled to fit inside the item, centred, with smooth scaling.
 */
#include "features/shelf/ShelfPicture.h"

#include <QPainter>

ShelfPicture::ShelfPicture(QQuickItem *parent) : QQuickPaintedItem(parent) { }

void ShelfPicture::setImage(const QImage &image)
{
    // An equal image neither repaints nor emits imageChanged.
    if (image == m_image)
        return;
    m_image = image;
    update();
    Q_EMIT imageChanged();
}

void ShelfPicture::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    // For example, a 200×100 image in a 50×50 item fits to 50×25 and is placed at x 0, y 12.5.
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_image);
}
