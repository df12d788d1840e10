#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The track's picture scaled to fill and clipped to a rounded rectangle, or,
// with no image, the "music.note" placeholder over the accent gradient.
// Painted on the CPU, so it draws on every scene graph backend.
class NowPlayingArtwork : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(bool clipsImage READ clipsImage WRITE setClipsImage NOTIFY clipsImageChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY colorsChanged)
    Q_PROPERTY(double symbolSize READ symbolSize WRITE setSymbolSize NOTIFY symbolSizeChanged)

public:
    explicit NowPlayingArtwork(QQuickItem *parent = nullptr);

    // A QImage in a QVariant, as view models hand it over.
    QVariant image() const { return QVariant::fromValue(m_image); }
    void setImage(const QVariant &value);
    bool clipsImage() const { return m_clipsImage; }
    void setClipsImage(bool clips);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList &colors);
    double symbolSize() const { return m_symbolSize; }
    void setSymbolSize(double size);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void imageChanged();
    void clipsImageChanged();
    void radiusChanged();
    void colorsChanged();
    void symbolSizeChanged();

private:
    void paintImage(QPainter *painter, const QRectF &bounds) const;
    void paintPlaceholder(QPainter *painter, const QRectF &bounds) const;

    QImage m_image;
    bool m_clipsImage = true;
    double m_radius = 5;
    QVariantList m_colors;
    double m_symbolSize = 11;
};
