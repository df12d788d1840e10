#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A symbol drawn at `size` points in one colour or, when `colors` holds two or
// more colours, in a leading-to-trailing gradient over them. Painted on the
// CPU so it tints on every scene graph backend, shader effects or not.
class SymbolIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY colorsChanged)
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(bool known READ known NOTIFY nameChanged)

public:
    explicit SymbolIcon(QQuickItem *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList &colors);
    double size() const { return m_size; }
    void setSize(double size);
    bool known() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void nameChanged();
    void colorChanged();
    void colorsChanged();
    void sizeChanged();

private:
    QBrush brush(const QRectF &bounds) const;

    QString m_name;
    QColor m_color = Qt::white;
    QVariantList m_colors;
    double m_size = 13;
};
