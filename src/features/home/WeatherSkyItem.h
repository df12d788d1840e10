#pragma once

#include "features/home/WeatherSkyPainter.h"

#include <QFutureWatcher>
#include <QQuickPaintedItem>
#include <QThreadPool>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The weather sky at `time` seconds into the effect, for a WeatherKind given
// as its number. What stands still is drawn once for a kind and size, on a
// worker while the effect fades in; until it is ready the sky is clear.
class WeatherSkyItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(double time READ time WRITE setTime NOTIFY timeChanged)

public:
    explicit WeatherSkyItem(QQuickItem *parent = nullptr);
    ~WeatherSkyItem() override;

    int kind() const { return int(m_kind); }
    void setKind(int kind);
    double time() const { return m_time; }
    void setTime(double time);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void kindChanged();
    void timeChanged();

private:
    struct Key {
        WeatherKind kind;
        QSizeF size;
        double scale;
        friend bool operator==(const Key &, const Key &) = default;
    };

    void bake(const Key &key);
    void takeBaked();

    WeatherKind m_kind = WeatherKind::cloudy;
    double m_time = 0;
    std::shared_ptr<WeatherSkyPainter> m_painter;
    std::optional<Key> m_baking;
    QThreadPool m_worker;
    QFutureWatcher<std::shared_ptr<WeatherSkyPainter>> m_baked;
};
