#include "core/FileDisplayName.h"

#include "core/ShownText.h"

QString fileDisplayName(const QUrl &url)
{
    QString path = url.toLocalFile();
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // A URL from a drop or the clipboard can be of any length, though no file
    // name is longer than 255 bytes.
    return ShownText::oneLine(path.section(QLatin1Char('/'), -1));
}
