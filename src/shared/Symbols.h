#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// The system symbol names the views use, mapped to the icons we ship: white,
// single-colour SVGs drawn for this project on a 24 x 24 grid.
namespace Symbols {
// The resource path (":/...") of a symbol, empty for a name we do not ship.
QString path(const QString &name);
QIcon icon(const QString &name);
QStringList names();
}
