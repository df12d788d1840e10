#pragma once

#include "notch/NotchLayerStyle.h"
#include "notch/NotchShapeItem.h"

// One layer of the island's background: the outline filled or stroked as its
// style says for the current theme.
class NotchLayerItem : public NotchShapeItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(NotchLayer)
    // Which layer this is (not "layer": Item has that one).
    Q_PROPERTY(Layer role READ role WRITE setRole NOTIFY roleChanged)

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

    Layer role() const { return m_role; }
    void setRole(Layer role);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void roleChanged();

private:
    void paintLayer(QPainter *painter, const NotchLayerStyle &style) const;
    QBrush brush(const ThemeGradient &gradient) const;

    Layer m_role = Layer::Black;
};
