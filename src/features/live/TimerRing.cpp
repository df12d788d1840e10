/*
 * Paints the ring with QPainter: a faint full circle as the track, then the progress arc stroked
 * with a conical gradient built from the colour list. Each setter emits its signal and schedules a
 * repaint only when the stored value actually changes.
 */
#include "features/live/TimerRing.h"

#include <QConicalGradient>
#include <QPainter>
#include <algorithm>

TimerRing::TimerRing(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void TimerRing::setProgress(double progress)
{
    // Clamping happens before the comparison, so e.g. 1.2 is stored as 1 and causes no repaint if
    // the ring is already full.
    progress = std::clamp(progress, 0.0, 1.0);
    if (m_progress == progress)
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
    update();
}

void TimerRing::setColors(const QVariantList &colors)
{
    if (m_colors == colors)
        return;
    m_colors = colors;
    Q_EMIT colorsChanged();
    update();
}

void TimerRing::setArcOpacity(double opacity)
{
    if (m_arcOpacity == opacity)
        return;
    m_arcOpacity = opacity;
    Q_EMIT arcOpacityChanged();
    update();
}

// Qt's conical gradient runs counter-clockwise from its angle; the ring's runs
// clockwise from the top, so the stops are laid out mirrored from 90 degrees.
QBrush TimerRing::arcBrush(const QRectF &bounds) const
{
    QList<QColor> colors;
    for (const QVariant &value : m_colors)
        colors << value.value<QColor>();
    // With no colours the arc is stroked in plain white.
    if (colors.isEmpty())
        return Qt::white;
    // Repeating the first colour closes the loop, e.g. [a,b,c] becomes four stops at 1, 2/3, 1/3
    // and 0 with a at both ends; one colour gives two stops, so the divisor is never zero.
    colors << colors.first();
    QConicalGradient gradient(bounds.center(), 90);
    for (qsizetype i = 0; i < colors.size(); ++i)
        gradient.setColorAt(1 - double(i) / double(colors.size() - 1), colors[i]);
    return gradient;
}

void TimerRing::paint(QPainter *painter)
{
    // Insetting by half the pen width keeps the stroke inside the item's bounds.
    const double inset = lineWidth / 2;
    const QRectF circle = QRectF(0, 0, width(), height()).adjusted(inset, inset, -inset, -inset);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.1), lineWidth));
    painter->drawEllipse(circle);
    // At zero progress only the track is drawn.
    if (m_progress <= 0)
        return;
    painter->setOpacity(m_arcOpacity);
    painter->setPen(QPen(arcBrush(circle), lineWidth, Qt::SolidLine, Qt::RoundCap));
    // Qt angles are sixteenths of a degree and run counter-clockwise; starting at 90*16 (the top)
    // with a negative span goes clockwise, e.g. progress 0.25 gives a span of -1440, a quarter
    // turn.
    painter->drawArc(circle, 90 * 16, -int(std::lround(m_progress * 360 * 16)));
}
