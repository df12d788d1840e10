/*
 * Turns the outline's four values, the theme and the two flags into a NotchLayerScene whenever the
 * scene graph asks, and hands it to a renderer. Setters store a changed value, schedule a repaint
 * and emit; outline changes, and width changes while expanded, also restart the rest timer.
 * scene() assembles the frame, outline, edge, shadow and one brush per stack entry, reusing the
 * cached masked-gradient images and the cached shadow nine-patch. updatePaintNode paints through a
 * NotchLayerNode under the software backend and otherwise rasterises the scene into a fresh
 * texture; once the outline rests, timerEvent remakes the shadow for the current radii and pixel
 * phase.
 */
#include "notch/NotchLayersItem.h"

#include "notch/NotchLayerNode.h"
#include "notch/NotchLayerStack.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

namespace {

// How long the outline must go unchanged before timerEvent remakes the shadow; each change
// restarts the countdown.
constexpr int restDelayMs = 100;

}

NotchLayersItem::NotchLayersItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void NotchLayersItem::setShapeValue(double NotchShape::*field, qreal value)
{
    // An equal value returns here, so it causes no repaint, no signal and no restarted timer.
    if (m_shape.*field == value)
        return;
    m_shape.*field = value;
    // Only an expanded island waits for rest; timerEvent ignores a closed one as well.
    if (m_expanded)
        m_restTimer.start(restDelayMs, this);
    update();
    Q_EMIT shapeChanged();
}

void NotchLayersItem::setShapeWidth(qreal value)
{
    setShapeValue(&NotchShape::width, value);
}

void NotchLayersItem::setShapeHeight(qreal value)
{
    setShapeValue(&NotchShape::height, value);
}

void NotchLayersItem::setTopCornerRadius(qreal value)
{
    setShapeValue(&NotchShape::topCornerRadius, value);
}

void NotchLayersItem::setBottomCornerRadius(qreal value)
{
    setShapeValue(&NotchShape::bottomCornerRadius, value);
}

QString NotchLayersItem::themeName() const
{
    return storedText(m_theme);
}

// An unknown name reads as aurora, the theme of a view no island sets.
void NotchLayersItem::setThemeName(const QString &name)
{
    const NotchTheme theme = fromStoredText<NotchTheme>(name).value_or(NotchTheme::aurora);
    if (theme == m_theme)
        return;
    m_theme = theme;
    // The cached images are keyed by layer alone, so they belong to one theme and must go when it
    // changes.
    m_maskedPaints.clear();
    update();
    Q_EMIT themeChanged();
}

void NotchLayersItem::setFlagValue(bool &field, bool value, void (NotchLayersItem::*changed)())
{
    if (field == value)
        return;
    field = value;
    update();
    Q_EMIT(this->*changed)();
}

void NotchLayersItem::setExpanded(bool expanded)
{
    setFlagValue(m_expanded, expanded, &NotchLayersItem::isExpandedChanged);
}

void NotchLayersItem::setShowsGlass(bool shows)
{
    setFlagValue(m_showsGlass, shows, &NotchLayersItem::showsGlassChanged);
}

void NotchLayersItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The outline hangs from the item's top centre, so only a new width moves it sideways and can
    // change its pixel phase.
    if (newGeometry.width() == oldGeometry.width())
        return;
    if (m_expanded)
        m_restTimer.start(restDelayMs, this);
    update();
}

const QImage &NotchLayersItem::maskedPaint(NotchLayerStyle::Layer layer, const NotchLayerStyle &style)
{
    // The returned reference points into the hash; scene() copies it at once, before any later
    // insert or clear.
    auto found = m_maskedPaints.find(int(layer));
    if (found == m_maskedPaints.end())
        found = m_maskedPaints.insert(int(layer), style.maskedPaint());
    return *found;
}

QRectF NotchLayersItem::outlineFrame(const NotchShape::Clamped &size) const
{
    // Centred horizontally at the top: an item 400 wide with an outline 200 wide gives a frame
    // starting at x = 100.
    return {width() / 2 - size.width / 2, 0, size.width, size.height};
}

// Made at once for a new theme or screen; for new radii or a new place within
// a pixel only once the outline rests, so a morph draws one image throughout.
NotchShadowNinePatch NotchLayersItem::shadow(const NotchShape::Clamped &size)
{
    const NotchShadow shadow = NotchShadow::forIsland(m_theme, m_expanded);
    if (!shadow.isVisible())
        return {};
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
    // A new radius or phase alone keeps the old nine-patch here, so a morphing outline draws the
    // same image on every frame.
    if (m_shadow.isNull() || m_shadow.shadow() != shadow || m_shadow.pixelRatio() != ratio) {
        const QPointF phase = NotchShadowNinePatch::phaseOf(shadow, outlineFrame(size), ratio);
        m_shadow = NotchShadowNinePatch(shadow, size.top, size.bottom, ratio, phase);
    }
    return m_shadow;
}

void NotchLayersItem::timerEvent(QTimerEvent *event)
{
    // Other timers belong to the base class.
    if (event->timerId() != m_restTimer.timerId())
        return QQuickItem::timerEvent(event);
    m_restTimer.stop();
    if (m_shadow.isNull() || !m_expanded)
        return;
    const NotchShape::Clamped size = m_shape.clamped();
    const qreal ratio = m_shadow.pixelRatio();
    const QPointF phase = NotchShadowNinePatch::phaseOf(m_shadow.shadow(), outlineFrame(size), ratio);
    // When radii and phase already match, nothing is remade and no repaint is asked for.
    if (m_shadow.topRadius() == size.top && m_shadow.bottomRadius() == size.bottom
        && m_shadow.phase() == phase)
        return;
    m_shadow = NotchShadowNinePatch(m_shadow.shadow(), size.top, size.bottom, ratio, phase);
    update();
}

NotchLayerScene NotchLayersItem::scene()
{
    NotchLayerScene scene;
    const NotchShape::Clamped size = m_shape.clamped();
    // A zero-sized outline yields a scene with no layers and no shadow, which updatePaintNode
    // treats as empty.
    if (size.width <= 0 || size.height <= 0)
        return scene;
    scene.frame = outlineFrame(size);
    scene.outline = m_shape.path(boundingRect());
    scene.edge = m_shape.edge(boundingRect());
    scene.shadow = shadow(size);
    for (const NotchLayerStack::Entry &entry :
        NotchLayerStack::forIsland(m_theme, m_expanded, m_showsGlass).entries) {
        const NotchLayerStyle style = NotchLayerStyle::forLayer(entry.layer, m_theme);
        // Only a masked, non-solid gradient needs the image; every other style gets a null one.
        const QImage masked = style.needsMaskedPaint() ? maskedPaint(entry.layer, style) : QImage();
        scene.layers << NotchLayerScene::Layer {
            style.brush(scene.frame, masked), style.strokeWidth, entry.opacity};
    }
    return scene;
}

QSGNode *NotchLayersItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    NotchLayerScene next = scene();
    if (next.isEmpty()) {
        // Returning null after deleting the old node removes the background from the scene graph.
        delete old;
        return nullptr;
    }
    if (window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        return paintedImageNode(old, next);
    auto *node = old ? static_cast<NotchLayerNode *>(old) : new NotchLayerNode(*window());
    node->setScene(std::move(next));
    return node;
}

// Scene graphs that cannot paint with a QPainter get the scene as a texture,
// as large as what it covers.
QSGNode *NotchLayersItem::paintedImageNode(QSGNode *old, const NotchLayerScene &scene)
{
    // toAlignedRect rounds outward to whole units: bounds from x 99.5 to 300.5 become 99 to 301,
    // width 202.
    const QRectF bounds = scene.bounds().toAlignedRect();
    const qreal ratio = window()->effectiveDevicePixelRatio();
    // Sized in device pixels: 202 by 22 units at ratio 2 gives a 404 by 44 image.
    QImage image((bounds.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Shifts the scene so the top-left of its bounds lands on the image's origin.
    painter.translate(-bounds.topLeft());
    scene.paint(painter);
    painter.end();
    // The old node is dropped and a new image node, owning its texture, is built on each update.
    delete old;
    QSGImageNode *node = window()->createImageNode();
    node->setOwnsTexture(true);
    node->setTexture(window()->createTextureFromImage(image));
    node->setRect(bounds);
    return node;
}
