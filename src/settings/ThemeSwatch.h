#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A circle filled with a theme's swatch gradient; `theme` is its stored text.
class ThemeSwatch : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged)

public:
    explicit ThemeSwatch(QQuickItem *parent = nullptr);

    QString theme() const { return m_theme; }
    void setTheme(const QString &theme);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void themeChanged();

private:
    QString m_theme;
};
