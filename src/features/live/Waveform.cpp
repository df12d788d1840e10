/*
 * Draws the bars with one accent gradient, their heights taken from wall-clock time on each paint,
 * so the timer only asks for repaints and carries no animation state. The timer runs only while
 * animating, visible and in a window; setAnimating and itemChange recompute that, and isTicking
 * reports it.
 */
#include "features/live/Waveform.h"

#include "features/live/AccentGradient.h"

#include <QDateTime>
#include <QPainter>
#include <QQuickWindow>
#include <array>
#include <cmath>

namespace {

constexpr std::array<double, Waveform::barCount> speeds {6.1, 7.9, 5.3, 8.7};
constexpr std::array<double, Waveform::barCount> phases {0.0, 1.7, 0.6, 2.4};
constexpr double amplitude = 10;
// 1000 / 12 truncates to 83 ms, about twelve frames a second.
constexpr int tickMs = 1000 / 12;
// Seconds between the Unix epoch and 1 January 2001 UTC.
constexpr double referenceDate = 978307200;

}

Waveform::Waveform(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    m_ticker.setInterval(tickMs);
    connect(&m_ticker, &QTimer::timeout, this, [this] { update(); });
}

void Waveform::setAnimating(bool animating)
{
    if (animating == m_isAnimating)
        return;
    m_isAnimating = animating;
    updateTicking();
    update();
    Q_EMIT isAnimatingChanged();
}

void Waveform::setColors(const QVariantList &colors)
{
    if (colors == m_colors)
        return;
    m_colors = colors;
    update();
    Q_EMIT colorsChanged();
}

double Waveform::barHeight(int bar, double t, bool animating)
{
    if (!animating || bar < 0 || bar >= barCount)
        return restingHeight;
    const auto i = std::size_t(bar);
    // Each bar has its own sine speed and phase; sin + 1 halved maps to 0..1, so heights span 4 to
    // 14. Bar 0 at t = 0 gives 4 + 10 * 0.5 = 9.
    return restingHeight + amplitude * (std::sin(t * speeds[i] + phases[i]) + 1) / 2;
}

// Double precision throughout: the date is about 8e8 seconds, far past what a
// float keeps to the twelfth of a second.
double Waveform::secondsSinceReferenceDate()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - referenceDate;
}

void Waveform::paint(QPainter *painter)
{
    const QRectF bounds(0, 0, width(), height());
    // Four bars of 3 with gaps of 2.5 make a row 19.5 wide; it is centred, so in an item 30 wide
    // the first bar starts at 5.25.
    const double rowWidth = barCount * barWidth + (barCount - 1) * barSpacing;
    const double t = m_isAnimating ? secondsSinceReferenceDate() : 0;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(accentGradient(m_colors, bounds));
    double x = (bounds.width() - rowWidth) / 2;
    for (int bar = 0; bar < barCount; ++bar) {
        const double height = barHeight(bar, t, m_isAnimating);
        const QRectF capsule(x, (bounds.height() - height) / 2, barWidth, height);
        painter->drawRoundedRect(capsule, barWidth / 2, barWidth / 2);
        x += barWidth + barSpacing;
    }
}

void Waveform::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickPaintedItem::itemChange(change, data);
    // updateTicking reads visibility and the window, so it reruns when either changes.
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        updateTicking();
}

void Waveform::updateTicking()
{
    const bool tick = m_isAnimating && isVisible() && window();
    if (tick == m_ticker.isActive())
        return;
    if (tick)
        m_ticker.start();
    else
        m_ticker.stop();
    Q_EMIT isTickingChanged();
}
