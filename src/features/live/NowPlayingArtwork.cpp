/*
 * Paints the artwork item with QPainter. Each setter stores its value only when it differs, then
 * schedules a repaint and emits its signal. paint then takes one of two paths. The image path
 * crops the picture to fill the item and can clip it to rounded corners. The placeholder path
 * fills a rounded rectangle with the accent gradient and centres a tinted note symbol.
 */
#include "features/live/NowPlayingArtwork.h"

#include "features/live/AccentGradient.h"
#include "shared/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Returns whether the field changed, so setters skip the repaint and the signal for equal values.
template <typename T> bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// The part of the image that fills the bounds' aspect ratio, centred.
QRectF fillSource(const QSizeF &image, const QSizeF &bounds)
{
    // Example: a 400x200 image in 50x50 bounds gives scale max(0.125, 0.25) = 0.25 and a shown
    // size of 200x200. The source then starts at (100, 0), so the middle square is drawn and the
    // sides are cut off.
    const double scale = std::max(bounds.width() / image.width(), bounds.height() / image.height());
    const QSizeF shown = bounds / scale;
    return {QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2), shown};
}

}

NowPlayingArtwork::NowPlayingArtwork(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void NowPlayingArtwork::setImage(const QVariant &value)
{
    const QImage image = value.value<QImage>();
    // Images are compared by cache key, not by pixels. Setting the same image again does nothing,
    // and a variant holding no QImage yields a null image, which means the placeholder.
    if (image.cacheKey() == m_image.cacheKey())
        return;
    m_image = image;
    update();
    Q_EMIT imageChanged();
}

void NowPlayingArtwork::setClipsImage(bool clips)
{
    if (assign(m_clipsImage, clips)) {
        update();
        Q_EMIT clipsImageChanged();
    }
}

void NowPlayingArtwork::setRadius(double radius)
{
    if (assign(m_radius, radius)) {
        update();
        Q_EMIT radiusChanged();
    }
}

void NowPlayingArtwork::setColors(const QVariantList &colors)
{
    if (assign(m_colors, colors)) {
        update();
        Q_EMIT colorsChanged();
    }
}

void NowPlayingArtwork::setSymbolSize(double size)
{
    if (assign(m_symbolSize, size)) {
        update();
        Q_EMIT symbolSizeChanged();
    }
}

void NowPlayingArtwork::paint(QPainter *painter)
{
    const QRectF bounds(0, 0, width(), height());
    // An item with no area has nothing to paint, and skipping it keeps fillSource away from
    // zero-sized bounds.
    if (bounds.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_image.isNull())
        paintPlaceholder(painter, bounds);
    else
        paintImage(painter, bounds);
}

void NowPlayingArtwork::paintImage(QPainter *painter, const QRectF &bounds) const
{
    if (m_clipsImage) {
        QPainterPath corners;
        corners.addRoundedRect(bounds, m_radius, m_radius);
        // The clip limits only the image that follows; the placeholder path rounds its corners by
        // drawing a rounded rectangle instead.
        painter->setClipPath(corners);
    }
    painter->drawImage(bounds, m_image, fillSource(m_image.size(), bounds.size()));
}

void NowPlayingArtwork::paintPlaceholder(QPainter *painter, const QRectF &bounds) const
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(accentGradient(m_colors, bounds));
    painter->drawRoundedRect(bounds, m_radius, m_radius);
    const QSizeF symbol(m_symbolSize, m_symbolSize);
    // The device pixel ratio lets the symbol render at the screen's real resolution, so it stays
    // sharp on high-density displays.
    const QImage note = Symbols::tinted(QStringLiteral("music.note"), symbol,
        painter->device()->devicePixelRatioF(), QColor::fromRgbF(0, 0, 0, 0.8f));
    // The top-left corner is the centre moved back by half the symbol size, so the note sits in
    // the middle.
    painter->drawImage(bounds.center() - QPointF(m_symbolSize / 2, m_symbolSize / 2), note);
}
