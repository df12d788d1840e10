/*
 * Paints one line of alert text for QML. The setters store text, colours and the digit mode and
 * ask for a repaint. paint() picks a font size, shortens the text if it still does not fit, then
 * draws it centred with a solid or gradient pen. Widths are measured by advance() and drawn by
 * drawLine() with the same digit rule, so the measured width matches what is drawn and the
 * gradient spans exactly the text.
 */
#include "notch/AlertTextItem.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr double pixelSize = 11.5;
constexpr double smallestScale = 0.8;
constexpr double inset = 6;

// Scans '0' to '9' and returns the largest advance, which becomes the cell width of every digit in
// tabular mode.
double widestDigit(const QFontMetricsF &metrics)
{
    double widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    return widest;
}

}

AlertTextItem::AlertTextItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AlertTextItem::setText(const QString &text)
{
    // An equal value returns early, so no repaint and no signal are sent and QML bindings that
    // write back do not loop.
    if (text == m_text)
        return;
    m_text = text;
    update();
    Q_EMIT textChanged();
}

void AlertTextItem::setColors(const QVariantList &colors)
{
    if (colors == m_colors)
        return;
    m_colors = colors;
    update();
    Q_EMIT colorsChanged();
}

void AlertTextItem::setTabularDigits(bool tabular)
{
    if (tabular == m_tabularDigits)
        return;
    m_tabularDigits = tabular;
    update();
    Q_EMIT tabularDigitsChanged();
}

// Points stand for pixels: Qt turns a font's points into pixels by the
// device's dots per inch.
QFont AlertTextItem::fontFor(double size, const QPaintDevice *device) const
{
    QFont font;
    font.setWeight(QFont::DemiBold);
    // A pixel size p becomes p × 72 / dpi points: at 144 dpi, 11.5 px gives 5.75 pt, which Qt
    // turns back into 11.5 px on that device.
    font.setPointSizeF(size * 72.0 / device->logicalDpiY());
    return font;
}

double AlertTextItem::advance(const QFontMetricsF &metrics, const QString &text) const
{
    if (!m_tabularDigits)
        return metrics.horizontalAdvance(text);
    const double digit = widestDigit(metrics);
    double width = 0;
    for (const QChar c : text)
        width += c.isDigit() ? digit : metrics.horizontalAdvance(c);
    return width;
}

// Fixed-width digits are placed one by one, each centred in its cell.
void AlertTextItem::drawLine(
    QPainter *painter, const QFontMetricsF &metrics, const QString &text, QPointF origin) const
{
    if (!m_tabularDigits) {
        painter->drawText(origin, text);
        return;
    }
    const double digit = widestDigit(metrics);
    for (const QChar c : text) {
        const double width = metrics.horizontalAdvance(c);
        const double cell = c.isDigit() ? digit : width;
        painter->drawText(origin + QPointF((cell - width) / 2, 0), QString(c));
        origin.rx() += cell;
    }
}

QBrush AlertTextItem::brush(double left, double right) const
{
    // With fewer than two colours there is no gradient: no colour paints white, and one colour
    // paints that colour solid.
    if (m_colors.size() < 2)
        return m_colors.isEmpty() ? QColor(Qt::white) : m_colors.first().value<QColor>();
    QLinearGradient gradient(left, 0, right, 0);
    // Stops are spread evenly from 0 to 1 between left and right. With three colours the step is
    // 0.5, so the stops sit at 0, 0.5 and 1.
    const double step = 1.0 / double(m_colors.size() - 1);
    for (qsizetype i = 0; i < m_colors.size(); ++i)
        gradient.setColorAt(double(i) * step, m_colors[i].value<QColor>());
    return gradient;
}

void AlertTextItem::paint(QPainter *painter)
{
    const double available = width() - 2 * inset;
    QFont font = fontFor(pixelSize, painter->device());
    double textWidth = advance(QFontMetricsF(font, painter->device()), m_text);
    // The font shrinks in proportion to the room left, but not below 80 %: 120 px of text in 96 px
    // gives 0.8 × 11.5 = 9.2 px. The width is measured again because font metrics do not scale
    // exactly. The textWidth > 0 test keeps available / textWidth from dividing by zero.
    if (textWidth > available && textWidth > 0) {
        font = fontFor(pixelSize * std::max(smallestScale, available / textWidth), painter->device());
        textWidth = advance(QFontMetricsF(font, painter->device()), m_text);
    }
    const QFontMetricsF metrics(font, painter->device());
    QString shown = m_text;
    // If the text is still too wide at the smallest size, it is cut with a trailing ellipsis. The
    // cut text is remeasured with the tabular rule, so centring and the gradient follow the text
    // actually shown.
    if (textWidth > available) {
        shown = metrics.elidedText(m_text, Qt::ElideRight, available);
        textWidth = advance(metrics, shown);
    }
    const double left = (width() - textWidth) / 2;
    // Centres the line box vertically; adding the ascent turns the top of the box into the
    // baseline that drawText needs.
    const double baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    painter->setFont(font);
    // drawText paints glyphs with the pen, so the brush is set on the pen. The gradient spans the
    // text's own extent, not the whole item.
    painter->setPen(QPen(brush(left, left + textWidth), 1));
    drawLine(painter, metrics, shown, QPointF(left, baseline));
}
