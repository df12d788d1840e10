#pragma once

#include <QFontMetricsF>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// An alert's text in the alert text style: 11.5 px semibold, one line,
// shrinking to 80 % of that before it is cut short, 6 px in from either side,
// centred. One colour, or a leading-to-trailing gradient over several; with
// tabularDigits every digit takes the width of the widest, whatever the font.
class AlertTextItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(AlertText)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY colorsChanged)
    Q_PROPERTY(bool tabularDigits READ tabularDigits WRITE setTabularDigits NOTIFY tabularDigitsChanged)

public:
    explicit AlertTextItem(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList &colors);
    bool tabularDigits() const { return m_tabularDigits; }
    void setTabularDigits(bool tabular);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void colorsChanged();
    void tabularDigitsChanged();

private:
    QFont fontFor(double pixelSize, const QPaintDevice *device) const;
    double advance(const QFontMetricsF &metrics, const QString &text) const;
    void drawLine(QPainter *painter, const QFontMetricsF &metrics, const QString &text, QPointF origin) const;
    QBrush brush(double left, double right) const;

    QString m_text;
    QVariantList m_colors;
    bool m_tabularDigits = false;
};
