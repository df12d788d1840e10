/*
 * Paints a blurred rounded-rectangle shadow at device resolution and caches it. A change of color,
 * corner radius or blur drops the cache, and paint rebuilds the image whenever the item's size in
 * device pixels differs from the cached one.
 */
#include "features/home/SoftShadow.h"

#include "features/home/SoftBlur.h"

#include <QPainter>
#include <cmath>

SoftShadow::SoftShadow(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // With no accepted buttons, clicks pass through to the items beneath.
    setAcceptedMouseButtons(Qt::NoButton);
}

void SoftShadow::setColor(const QColor &color)
{
    if (color != m_color) {
        m_color = color;
        changeLook();
    }
}

void SoftShadow::setCornerRadius(double radius)
{
    if (radius != m_cornerRadius) {
        m_cornerRadius = radius;
        changeLook();
    }
}

void SoftShadow::setBlur(double blur)
{
    if (blur != m_blur) {
        m_blur = blur;
        changeLook();
    }
}

void SoftShadow::changeLook()
{
    m_image = QImage();
    Q_EMIT lookChanged();
    update();
}

// A shadow's "radius" is taken as two standard deviations of its blur.
void SoftShadow::paint(QPainter *painter)
{
    // Only the horizontal scale is read, so the device scale is taken to be uniform.
    const double scale = painter->deviceTransform().m11();
    const QSize pixels = (size() * scale).toSize();
    if (pixels.isEmpty())
        return;
    if (m_image.size() != pixels) {
        m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_image.fill(Qt::transparent);
        QPainter shape(&m_image);
        shape.setRenderHint(QPainter::Antialiasing);
        shape.scale(scale, scale);
        shape.setPen(Qt::NoPen);
        shape.setBrush(m_color);
        // Inset by blur on each side so the blur's spread stays within the item: blur 10 on a
        // 100×60 item draws an 80×40 rectangle.
        shape.drawRoundedRect(QRectF(QPointF(), size()).adjusted(m_blur, m_blur, -m_blur, -m_blur),
            m_cornerRadius, m_cornerRadius);
        shape.end();
        // Sigma is half the blur, measured in device pixels, so blur 10 at scale 2 gives sigma 10.
        SoftBlur::blur(m_image, m_blur / 2 * scale);
    }
    painter->drawImage(QRectF(QPointF(), size()), m_image);
}
