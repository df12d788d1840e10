/*
 * Keeps the outline's four values and the theme for painted subclasses. Each setter returns early
 * on an equal value; otherwise it schedules a repaint and emits the matching signal. shapeFrame
 * places the clamped outline at the top centre of the item.
 */
#include "notch/NotchShapeItem.h"

NotchShapeItem::NotchShapeItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// The pointer to a member lets all four shape setters share one check, repaint and signal.
void NotchShapeItem::setShapeValue(double NotchShape::*field, qreal value)
{
    if (m_shape.*field == value)
        return;
    m_shape.*field = value;
    update();
    Q_EMIT shapeChanged();
}

void NotchShapeItem::setShapeWidth(qreal value)
{
    setShapeValue(&NotchShape::width, value);
}

void NotchShapeItem::setShapeHeight(qreal value)
{
    setShapeValue(&NotchShape::height, value);
}

void NotchShapeItem::setTopCornerRadius(qreal value)
{
    setShapeValue(&NotchShape::topCornerRadius, value);
}

void NotchShapeItem::setBottomCornerRadius(qreal value)
{
    setShapeValue(&NotchShape::bottomCornerRadius, value);
}

QString NotchShapeItem::themeName() const
{
    return storedText(m_theme);
}

// An unknown name reads as aurora, the theme of a view no island sets.
void NotchShapeItem::setThemeName(const QString &name)
{
    // Example: "liquidGlass" selects that theme, while "" or any unknown name gives aurora. On an
    // item still set to aurora, such a name changes nothing and emits no signal.
    const NotchTheme theme = fromStoredText<NotchTheme>(name).value_or(NotchTheme::aurora);
    if (theme == m_theme)
        return;
    m_theme = theme;
    update();
    Q_EMIT themeChanged();
}

QRectF NotchShapeItem::shapeFrame() const
{
    const NotchShape::Clamped size = m_shape.clamped();
    // Example: an item 300 wide holding an outline clamped to 200 wide gives x = 50.
    return {width() / 2 - size.width / 2, 0, size.width, size.height};
}
