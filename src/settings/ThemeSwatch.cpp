/*
 * Paints a circle filled with the gradient of the theme named by its stored text; text that names
 * no theme leaves the item blank. Setting new text signals and schedules a repaint.
 */
#include "settings/ThemeSwatch.h"

#include "shared/NotchTheme.h"

#include <QLinearGradient>
#include <QPainter>

ThemeSwatch::ThemeSwatch(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ThemeSwatch::setTheme(const QString &theme)
{
    if (m_theme == theme)
        return;
    m_theme = theme;
    Q_EMIT themeChanged();
    update();
}

void ThemeSwatch::paint(QPainter *painter)
{
    const auto theme = fromStoredText<NotchTheme>(m_theme);
    if (!theme)
        return;
    const ThemeGradient swatch = NotchThemes::gradient(*theme);
    const QRectF box = boundingRect();
    // The gradient's start and end are fractions of the box: a start of (0, 0.5) in a 40 × 40 box
    // lands at (0, 20).
    QLinearGradient fill(box.left() + swatch.start.x() * box.width(),
        box.top() + swatch.start.y() * box.height(), box.left() + swatch.end.x() * box.width(),
        box.top() + swatch.end.y() * box.height());
    const qsizetype stops = swatch.colors.size();
    for (qsizetype i = 0; i < stops; ++i)
        fill.setColorAt(stops > 1 ? double(i) / double(stops - 1) : 0, swatch.colors.at(i));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawEllipse(box);
}
