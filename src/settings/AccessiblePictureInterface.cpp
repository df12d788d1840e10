/*
 * Presents an AccessiblePicture item to assistive technology as one childless graphic. parent()
 * climbs the Quick item tree to the nearest item with an accessible interface. text() reads the
 * item's attached Accessible name or description through QML. rect() and state() derive geometry
 * and visibility from the item and its window.
 */
#include "settings/AccessiblePictureInterface.h"

#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>

AccessiblePictureInterface::AccessiblePictureInterface(QQuickItem *picture) : QAccessibleObject(picture) { }

QQuickItem *AccessiblePictureInterface::item() const
{
    // The constructor only accepts a QQuickItem, so this cast holds.
    return static_cast<QQuickItem *>(object());
}

QWindow *AccessiblePictureInterface::window() const
{
    return item()->window();
}

// The nearest enclosing item in the tree, or the window past its content item.
QAccessibleInterface *AccessiblePictureInterface::parent() const
{
    QQuickWindow *window = item()->window();
    for (QQuickItem *above = item()->parentItem(); above; above = above->parentItem()) {
        // Reaching the content item means no ancestor item is accessible, so the window itself is
        // the parent.
        if (window && above == window->contentItem())
            return QAccessible::queryAccessibleInterface(window);
        if (QAccessibleInterface *found = QAccessible::queryAccessibleInterface(above))
            return found;
    }
    // Null for an item with no accessible ancestor and no window content item above it.
    return nullptr;
}

QString AccessiblePictureInterface::text(QAccessible::Text kind) const
{
    // Only Name and Description are answered; every other kind is empty.
    const char *property = kind == QAccessible::Name ? "Accessible.name"
        : kind == QAccessible::Description           ? "Accessible.description"
                                                     : nullptr;
    if (!property)
        return {};
    return QQmlProperty::read(item(), QLatin1String(property), qmlContext(item())).toString();
}

QRect AccessiblePictureInterface::rect() const
{
    const QQuickWindow *window = item()->window();
    if (!window || !item()->isVisible())
        return {};
    // Mapped to scene coordinates, then to global ones through the window: an item at scene (10,
    // 20) in a window at (100, 200) has its top-left corner at (110, 220).
    const QRectF scene = item()->mapRectToScene(QRectF(0, 0, item()->width(), item()->height()));
    return {window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize()};
}

QAccessible::State AccessiblePictureInterface::state() const
{
    QAccessible::State state;
    const QQuickWindow *window = item()->window();
    // Invisible takes precedence; otherwise the item is offscreen when its global rect does not
    // overlap the window's geometry.
    if (!window || !window->isVisible() || !item()->isVisible() || qFuzzyIsNull(item()->opacity()))
        state.invisible = true;
    else if (!QRect(window->position(), window->size()).intersects(rect()))
        state.offscreen = true;
    return state;
}
