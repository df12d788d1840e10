/*
 * A Qt Quick item that shows the sky for its kind and time. Any change of kind, time or size
 * polishes and updates the item. updatePolish starts a bake of the still parts on a one-thread
 * pool when no baked painter matches the kind, size and pixel ratio, and takeBaked installs the
 * result. updatePaintNode uses a render node on the software backend and a texture elsewhere; each
 * draws the current frame with the matching painter, or nothing.
 */
#include "features/home/WeatherSkyItem.h"

#include "features/home/WeatherSkyNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtConcurrent/QtConcurrentRun>

WeatherSkyItem::WeatherSkyItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::NoButton);
    // A single thread means bakes run one after another.
    m_worker.setMaxThreadCount(1);
    connect(&m_baked, &QFutureWatcherBase::finished, this, &WeatherSkyItem::takeBaked);
}

WeatherSkyItem::~WeatherSkyItem()
{
    // A running bake is waited for before the members it reports to are destroyed.
    m_worker.waitForDone();
}

void WeatherSkyItem::setKind(int kind)
{
    // Numbers outside the enum's range are ignored, and the old kind stays.
    if (kind == int(m_kind) || kind < int(WeatherKind::clearDay) || kind > int(WeatherKind::thunderstorm))
        return;
    m_kind = WeatherKind(kind);
    Q_EMIT kindChanged();
    changed();
}

void WeatherSkyItem::setTime(double time)
{
    if (time == m_time)
        return;
    m_time = time;
    Q_EMIT timeChanged();
    changed();
}

void WeatherSkyItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        changed();
}

void WeatherSkyItem::changed()
{
    polish();
    update();
}

std::optional<WeatherSkyItem::Key> WeatherSkyItem::key() const
{
    // With no window or an empty size there is no key, so nothing is baked or drawn.
    if (!window() || size().isEmpty())
        return std::nullopt;
    return Key {m_kind, size(), window()->effectiveDevicePixelRatio()};
}

// On the GUI thread, before the frame is handed to the scene graph.
void WeatherSkyItem::updatePolish()
{
    const std::optional<Key> wanted = key();
    // A bake starts only when no painter matches and that same key is not already baking.
    // setFuture then replaces any older bake in progress, so the older result is not taken.
    if (wanted && !readyPainter() && m_baking != wanted)
        bake(*wanted);
}

std::shared_ptr<WeatherSkyPainter> WeatherSkyItem::readyPainter() const
{
    const std::optional<Key> wanted = key();
    if (!wanted || !m_painter || Key {m_painter->kind(), m_painter->size(), m_painter->scale()} != *wanted)
        return nullptr;
    return m_painter;
}

void WeatherSkyItem::bake(const Key &key)
{
    m_baking = key;
    m_baked.setFuture(QtConcurrent::run(
        &m_worker, [key] { return std::make_shared<WeatherSkyPainter>(key.kind, key.size, key.scale); }));
}

void WeatherSkyItem::takeBaked()
{
    // readyPainter compares keys, so a painter for an older size, kind or ratio is never drawn.
    m_painter = m_baked.result();
    m_baking.reset();
    update();
}

QSGNode *WeatherSkyItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    if (size().isEmpty()) {
        // An empty item drops its node.
        delete old;
        return nullptr;
    }
    if (window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        return updateImageNode(static_cast<QSGImageNode *>(old));
    auto *node = old ? static_cast<WeatherSkyNode *>(old) : new WeatherSkyNode(*window());
    node->show(readyPainter(), WeatherSky::frame(m_kind, size(), m_time), boundingRect());
    return node;
}

// Other scene graph backends take the frame as a texture.
QSGNode *WeatherSkyItem::updateImageNode(QSGImageNode *node)
{
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
    }
    const double scale = window()->effectiveDevicePixelRatio();
    // Example: a 400×300 item at ratio 2 gives an 800×600 image, and the painter is scaled by 2 so
    // the sky is drawn in item points.
    QImage image((size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (const std::shared_ptr<WeatherSkyPainter> painter = readyPainter()) {
        QPainter device(&image);
        device.scale(scale, scale);
        painter->paint(device, WeatherSky::frame(m_kind, size(), m_time));
    }
    node->setTexture(window()->createTextureFromImage(image, QQuickWindow::TextureHasAlphaChannel));
    node->setRect(boundingRect());
    return node;
}
