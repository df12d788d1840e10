#pragma once

#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The Timer tab's ring: a faint full track and, over it, the remaining
// fraction as an arc from the top, clockwise, with round caps, stroked with an
// angular gradient over the accent colours that closes on the first again.
// Painted on the CPU, as the software scene graph has no angular gradients.
class TimerRing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY colorsChanged)
    Q_PROPERTY(double arcOpacity READ arcOpacity WRITE setArcOpacity NOTIFY arcOpacityChanged)

public:
    static constexpr double lineWidth = 6;

    explicit TimerRing(QQuickItem *parent = nullptr);

    double progress() const { return m_progress; }
    void setProgress(double progress);
    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList &colors);
    double arcOpacity() const { return m_arcOpacity; }
    void setArcOpacity(double opacity);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void progressChanged();
    void colorsChanged();
    void arcOpacityChanged();

private:
    QBrush arcBrush(const QRectF &bounds) const;

    double m_progress = 1;
    QVariantList m_colors;
    double m_arcOpacity = 1;
};
