#include "app/CapsuleIcon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace {
QPixmap capsule(int side, const QColor &colour)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const qreal height = side * 0.45;
    const QRectF body(side * 0.08, (side - height) / 2, side * 0.84, height);
    painter.drawRoundedRect(body, height / 2, height / 2);
    return pixmap;
}
}

QIcon capsuleIcon()
{
    const QColor colour = QGuiApplication::palette().color(QPalette::WindowText);
    QIcon icon;
    for (int side : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(capsule(side, colour));
    return icon;
}
