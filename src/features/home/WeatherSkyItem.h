#pragma once

#include "features/home/WeatherSkyPainter.h"

#include <QFutureWatcher>
#include <QQuickItem>
#include <QThreadPool>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class QSGImageNode;

// The weather sky at `time` seconds into the effect, for a WeatherKind given
// as its number. What stands still is drawn once for a kind and size, on a
// worker while the effect fades in; until it is ready the sky is clear.
class WeatherSkyItem : public QQuickItem {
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

Q_SIGNALS:
    void kindChanged();
    void timeChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    struct Key {
        WeatherKind kind;
        QSizeF size;
        double scale;
        friend bool operator==(const Key &, const Key &) = default;
    };

    std::optional<Key> key() const;
    void changed();
    void bake(const Key &key);
    void takeBaked();
    // The painter of the current kind and size once baked, else none.
    std::shared_ptr<WeatherSkyPainter> readyPainter() const;
    QSGNode *updateImageNode(QSGImageNode *node);

    WeatherKind m_kind = WeatherKind::cloudy;
    double m_time = 0;
    std::shared_ptr<WeatherSkyPainter> m_painter;
    std::optional<Key> m_baking;
    QThreadPool m_worker;
    QFutureWatcher<std::shared_ptr<WeatherSkyPainter>> m_baked;
};
