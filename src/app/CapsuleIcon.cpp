#include "app/CapsuleIcon.h"

#include "shared/Symbols.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPixmap>

// Tray hosts draw on light and dark panels alike, so the capsule takes the text colour.
QIcon capsuleIcon()
{
    const QColor colour = QGuiApplication::palette().color(QPalette::WindowText);
    QIcon icon;
    for (int side : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(Symbols::tinted("capsule.fill", QSizeF(side, side), 1, colour)));
    return icon;
}
