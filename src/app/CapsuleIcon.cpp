#include "app/CapsuleIcon.h"

#include "shared/Symbols.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {
const QColor rimColour(24, 24, 24);
const QColor fillColour(245, 245, 245);
// The symbol's capsule is 10 of its 24 units high.
constexpr double capsuleHeightShare = 10.0 / 24.0;

// A light capsule inside a dark rim, so that one of the two stands out on any panel.
QImage capsule(int side)
{
    const QSizeF size(side, side);
    QImage image = Symbols::tinted(QStringLiteral("capsule.fill"), size, 1, rimColour);
    const double rim = std::max(1.0, side / 16.0);
    const double inner = side - 2 * rim / capsuleHeightShare;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double offset = (side - inner) / 2;
    painter.drawImage(QRectF(offset, offset, inner, inner),
        Symbols::tinted(QStringLiteral("capsule.fill"), size, 1, fillColour));
    return image;
}
}

// Tray panels are dark or light whatever the app's own palette says, so the
// capsule carries both: it never follows the palette into an invisible colour.
QIcon capsuleIcon()
{
    QIcon icon;
    for (int side : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(capsule(side)));
    return icon;
}
