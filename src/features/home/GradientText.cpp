/*
 * A QML item that paints one line of text through QPainter, in a solid color or a horizontal
 * gradient. Text and font changes recompute the implicit size from font metrics and then repaint,
 * while color changes only repaint. Each setter returns early on an equal value, so no signal
 * fires without a change.
 */
#include "features/home/GradientText.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

GradientText::GradientText(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GradientText::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    updateImplicitSize();
    update();
}

void GradientText::setColors(const QVariantList &colors)
{
    if (m_colors == colors)
        return;
    m_colors = colors;
    Q_EMIT colorsChanged();
    update();
}

void GradientText::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    Q_EMIT fontChanged();
    updateImplicitSize();
    update();
}

void GradientText::updateImplicitSize()
{
    const QFontMetricsF metrics(m_font);
    // Rounded up so that the implicit size never cuts off the last partial pixel of the text.
    setImplicitSize(std::ceil(metrics.horizontalAdvance(m_text)), std::ceil(metrics.height()));
}

void GradientText::paint(QPainter *painter)
{
    const QRectF bounds(0, 0, width(), height());
    QBrush brush(Qt::white);
    // With no colors the brush stays white and with one it is flat; with more, the stops spread
    // evenly, so three colors sit at 0, 0.5 and 1 across the width.
    if (m_colors.size() == 1)
        brush = m_colors.first().value<QColor>();
    if (m_colors.size() > 1) {
        QLinearGradient gradient(bounds.topLeft(), bounds.topRight());
        for (qsizetype i = 0; i < m_colors.size(); ++i)
            gradient.setColorAt(double(i) / double(m_colors.size() - 1), m_colors[i].value<QColor>());
        brush = gradient;
    }
    painter->setFont(m_font);
    // Text is stroked with the pen, so the brush goes into a pen; width 0 makes it cosmetic.
    painter->setPen(QPen(brush, 0));
    painter->drawText(bounds, Qt::AlignLeft | Qt::AlignVCenter, m_text);
}
