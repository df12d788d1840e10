#pragma once

#include "core/ScreenCoordinates.h"

#include <QPoint>

// The conversion for the current primary screen, so it follows screen changes.
ScreenCoordinates primaryScreenCoordinates();
// X11 reports device pixels; Qt's coordinates are scaled per screen.
QPointF fromNativePixels(QPoint native);
