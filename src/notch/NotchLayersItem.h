#pragma once

#include "notch/NotchLayerScene.h"
#include "notch/NotchLayerStyle.h"
#include "notch/NotchShape.h"
#include "shared/NotchTheme.h"

#include <QBasicTimer>
#include <QHash>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The island's background in one item: the shadow and the layers the theme
// and state show, over the outline hung from the item's top centre. All four
// outline values animate. Nothing is kept per layer but the small images of
// the masked gradients (per theme) and the shadow's nine-patch (per theme and
// corner radii); each frame paints only what shows, and only when an input
// changed.
class NotchLayersItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(NotchLayers)
    Q_PROPERTY(qreal shapeWidth READ shapeWidth WRITE setShapeWidth NOTIFY shapeChanged)
    Q_PROPERTY(qreal shapeHeight READ shapeHeight WRITE setShapeHeight NOTIFY shapeChanged)
    Q_PROPERTY(qreal topCornerRadius READ topCornerRadius WRITE setTopCornerRadius NOTIFY shapeChanged)
    Q_PROPERTY(
        qreal bottomCornerRadius READ bottomCornerRadius WRITE setBottomCornerRadius NOTIFY shapeChanged)
    // The theme as stored in the settings ("aurora", "liquidGlass", ...).
    Q_PROPERTY(QString theme READ themeName WRITE setThemeName NOTIFY themeChanged)
    Q_PROPERTY(bool isExpanded READ isExpanded WRITE setExpanded NOTIFY isExpandedChanged)
    Q_PROPERTY(bool showsGlass READ showsGlass WRITE setShowsGlass NOTIFY showsGlassChanged)

public:
    explicit NotchLayersItem(QQuickItem *parent = nullptr);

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
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    bool showsGlass() const { return m_showsGlass; }
    void setShowsGlass(bool shows);

    // What the next frame paints, in the item's coordinates.
    NotchLayerScene scene();

Q_SIGNALS:
    void shapeChanged();
    void themeChanged();
    void isExpandedChanged();
    void showsGlassChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void setShapeValue(double NotchShape::*field, qreal value);
    void setFlagValue(bool &field, bool value, void (NotchLayersItem::*changed)());
    const QImage &maskedPaint(NotchLayerStyle::Layer layer, const NotchLayerStyle &style);
    QRectF outlineFrame(const NotchShape::Clamped &size) const;
    NotchShadowNinePatch shadow(const NotchShape::Clamped &size);
    QSGNode *paintedImageNode(QSGNode *old, const NotchLayerScene &scene);

    NotchShape m_shape;
    NotchTheme m_theme = NotchTheme::aurora;
    bool m_expanded = false;
    bool m_showsGlass = false;
    QHash<int, QImage> m_maskedPaints;
    NotchShadowNinePatch m_shadow;
    // Started by each change of the outline: once it rests, the shadow is
    // made for its radii.
    QBasicTimer m_restTimer;
};
