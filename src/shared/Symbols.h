#pragma once

#include <QBrush>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

// The system symbol names the views use, mapped to the icons we ship: white,
// single-colour SVGs drawn for this project on a 24 x 24 grid, one file per
// name in the shared symbols folder. A feature adds its symbols as files there.
namespace Symbols {
// The resource path (":/...") of a symbol, empty for a name we do not ship.
QString path(const QString &name);
// The symbol in the palette's text colours, for menus.
QIcon icon(const QString &name);
// The symbol drawn into a transparent image of the given size and filled with brush;
// a null image for a name we do not ship.
QImage tinted(const QString &name, QSizeF size, qreal scale, const QBrush &brush);
// Every symbol shipped, by name.
QStringList names();
}
