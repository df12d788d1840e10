/*
 * Paints a named symbol as a QML item by rendering its SVG into an offscreen mask, then filling
 * the mask's covered pixels with one colour or a gradient. Each setter stores its value, schedules
 * a repaint with update and emits its change signal; size also becomes the implicit size.
 */
#include "shared/SymbolIcon.h"

#include "shared/Symbols.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>

SymbolIcon::SymbolIcon(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setImplicitSize(m_size, m_size);
}

void SymbolIcon::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    update();
    Q_EMIT nameChanged();
}

void SymbolIcon::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void SymbolIcon::setColors(const QVariantList &colors)
{
    if (colors == m_colors)
        return;
    m_colors = colors;
    update();
    Q_EMIT colorsChanged();
}

void SymbolIcon::setSize(double size)
{
    if (qFuzzyCompare(size, m_size))
        return;
    m_size = size;
    setImplicitSize(size, size);
    update();
    Q_EMIT sizeChanged();
}

bool SymbolIcon::known() const
{
    return !Symbols::path(m_name).isEmpty();
}

QBrush SymbolIcon::brush(const QRectF &bounds) const
{
    // With fewer than two colours the single colour is used. Otherwise stops are spaced evenly, so
    // three colours sit at 0, 0.5 and 1.
    if (m_colors.size() < 2)
        return m_color;
    QLinearGradient gradient(bounds.topLeft(), bounds.topRight());
    const double step = 1.0 / double(m_colors.size() - 1);
    for (qsizetype i = 0; i < m_colors.size(); ++i)
        gradient.setColorAt(double(i) * step, m_colors[i].value<QColor>());
    return gradient;
}

void SymbolIcon::paint(QPainter *painter)
{
    const QString file = Symbols::path(m_name);
    if (file.isEmpty())
        return;
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return;
    // Draws in the largest centred square, so a 40 x 20 item paints a 20 x 20 symbol offset 10
    // along x.
    const double side = std::min(width(), height());
    const QRectF bounds((width() - side) / 2, (height() - side) / 2, side, side);
    const qreal scale = painter->device()->devicePixelRatioF();
    // The mask is sized in device pixels so it stays sharp on dense screens; its pixel ratio lets
    // it be drawn back at logical size.
    QImage mask(bounds.size().toSize() * scale, QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(scale);
    mask.fill(Qt::transparent);
    QPainter shape(&mask);
    shape.setRenderHint(QPainter::Antialiasing);
    renderer.render(&shape, QRectF(QPointF(), bounds.size()));
    // SourceIn keeps the brush only where the SVG left coverage, replacing the symbol's own colour
    // with the tint.
    shape.setCompositionMode(QPainter::CompositionMode_SourceIn);
    shape.fillRect(QRectF(QPointF(), bounds.size()), brush(QRectF(QPointF(), bounds.size())));
    shape.end();
    painter->drawImage(bounds.topLeft(), mask);
}
