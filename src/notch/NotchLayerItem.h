#pragma once

#include "notch/NotchLayerStyle.h"
#include "notch/NotchShapeItem.h"

// One layer of the island's background: the outline filled or stroked as its
// style says for the current theme.
class NotchLayerItem : public NotchShapeItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(NotchLayer)
    Q_PROPERTY(Layer layer READ layer WRITE setLayer NOTIFY layerChanged)

public:
    enum class Layer {
        Black = int(NotchLayerStyle::Layer::black),
        Tint = int(NotchLayerStyle::Layer::tint),
        Border = int(NotchLayerStyle::Layer::border),
        Glass = int(NotchLayerStyle::Layer::glass),
        GlassTopBand = int(NotchLayerStyle::Layer::glassTopBand),
        GlassBorder = int(NotchLayerStyle::Layer::glassBorder),
    };
    Q_ENUM(Layer)

    explicit NotchLayerItem(QQuickItem *parent = nullptr);

    Layer layer() const { return m_layer; }
    void setLayer(Layer layer);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void layerChanged();

private:
    void paintLayer(QPainter *painter, const NotchLayerStyle &style) const;
    QBrush brush(const ThemeGradient &gradient) const;

    Layer m_layer = Layer::Black;
};
