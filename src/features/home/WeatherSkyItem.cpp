#include "features/home/WeatherSkyItem.h"

#include <QQuickWindow>
#include <QtConcurrent/QtConcurrentRun>

WeatherSkyItem::WeatherSkyItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    m_worker.setMaxThreadCount(1);
    connect(&m_baked, &QFutureWatcherBase::finished, this, &WeatherSkyItem::takeBaked);
}

WeatherSkyItem::~WeatherSkyItem()
{
    m_worker.waitForDone();
}

void WeatherSkyItem::setKind(int kind)
{
    if (kind == int(m_kind) || kind < int(WeatherKind::clearDay) || kind > int(WeatherKind::thunderstorm))
        return;
    m_kind = WeatherKind(kind);
    Q_EMIT kindChanged();
    update();
}

void WeatherSkyItem::setTime(double time)
{
    if (time == m_time)
        return;
    m_time = time;
    Q_EMIT timeChanged();
    update();
}

void WeatherSkyItem::paint(QPainter *painter)
{
    const QSizeF size = this->size();
    if (size.isEmpty())
        return;
    const Key key {m_kind, size, painter->deviceTransform().m11()};
    if (m_painter && Key {m_painter->kind(), m_painter->size(), m_painter->scale()} == key)
        m_painter->paint(*painter, WeatherSky::frame(m_kind, size, m_time));
    else if (m_baking != key)
        bake(key);
}

void WeatherSkyItem::bake(const Key &key)
{
    m_baking = key;
    m_baked.setFuture(QtConcurrent::run(
        &m_worker, [key] { return std::make_shared<WeatherSkyPainter>(key.kind, key.size, key.scale); }));
}

void WeatherSkyItem::takeBaked()
{
    m_painter = m_baked.result();
    m_baking.reset();
    update();
}
