/*
 * Converts between X11 device pixels and Qt's per-screen scaled coordinates, and builds the
 * conversion from the primary screen's geometry.
 */
#include "QtCoordinates.h"

#include <QGuiApplication>
#include <QScreen>

ScreenCoordinates primaryScreenCoordinates()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    return ScreenCoordinates(primary ? QRectF(primary->geometry()) : QRectF());
}

QPointF fromNativePixels(QPoint native)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QPoint origin = screen->geometry().topLeft();
        const double scale = screen->devicePixelRatio();
        const QRectF nativeArea(origin, QSizeF(screen->geometry().size()) * scale);
        if (nativeArea.contains(native)) {
            // Example: with origin 1920,0 and scale 2, native 2920,100 becomes 1920+500, 0+50,
            // which is 2420,50.
            return QPointF(origin) + QPointF(native - origin) / scale;
        }
    }
    // A point that lies on no screen is returned unscaled.
    return native;
}
