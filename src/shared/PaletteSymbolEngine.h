#pragma once

#include <QIconEngine>

// Draws a shipped symbol in the text colour of the application's palette for
// the icon's mode, so menus show it as they show their own text: dark on a
// light menu, the highlighted text's colour on the highlighted row.
class PaletteSymbolEngine final : public QIconEngine {
public:
    explicit PaletteSymbolEngine(QString name);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString iconName() override { return m_name; }

private:
    QString m_name;
};
