#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The blurred shadow of a rounded rectangle that fills the item less `blur`
// on every side, for the software scene graph, which has no shadow effect.
// Drawn again only when its size or look changes.
class SoftShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY lookChanged)
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY lookChanged)

public:
    explicit SoftShadow(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    double blur() const { return m_blur; }
    void setBlur(double blur);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void lookChanged();

private:
    void changeLook();

    QColor m_color = Qt::black;
    double m_cornerRadius = 0;
    double m_blur = 0;
    QImage m_image;
};
