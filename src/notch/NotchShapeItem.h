#pragma once

#include "notch/NotchShape.h"
#include "shared/NotchTheme.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A painted item that draws something of the island's outline, hung from the
// top centre of the item. All four outline values animate.
class NotchShapeItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qreal shapeWidth READ shapeWidth WRITE setShapeWidth NOTIFY shapeChanged)
    Q_PROPERTY(qreal shapeHeight READ shapeHeight WRITE setShapeHeight NOTIFY shapeChanged)
    Q_PROPERTY(qreal topCornerRadius READ topCornerRadius WRITE setTopCornerRadius NOTIFY shapeChanged)
    Q_PROPERTY(
        qreal bottomCornerRadius READ bottomCornerRadius WRITE setBottomCornerRadius NOTIFY shapeChanged)
    // The theme as stored in the settings ("aurora", "liquidGlass", ...).
    Q_PROPERTY(QString theme READ themeName WRITE setThemeName NOTIFY themeChanged)

public:
    explicit NotchShapeItem(QQuickItem *parent = nullptr);

    const NotchShape &shape() const { return m_shape; }
    qreal shapeWidth() const { return m_shape.width; }
    qreal shapeHeight() const { return m_shape.height; }
    qreal topCornerRadius() const { return m_shape.topCornerRadius; }
    qreal bottomCornerRadius() const { return m_shape.bottomCornerRadius; }
    void setShapeWidth(qreal value);
    void setShapeHeight(qreal value);
    void setTopCornerRadius(qreal value);
    void setBottomCornerRadius(qreal value);

    QString themeName() const;
    void setThemeName(const QString &name);
    NotchTheme theme() const { return m_theme; }

Q_SIGNALS:
    void shapeChanged();
    void themeChanged();

protected:
    // The outline's frame inside the item: its own size, at the top centre.
    QRectF shapeFrame() const;

private:
    void setShapeValue(double NotchShape::*field, qreal value);

    NotchShape m_shape;
    NotchTheme m_theme = NotchTheme::aurora;
};
