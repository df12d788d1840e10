/*
 * Maps symbol names to SVG files in the application's resources and renders them as icons or
 * tinted images. A name must pass the character check and have an existing file before path
 * returns it, and icon and tinted both go through path. names lists the folder's SVG files
 * instead.
 */
#include "shared/Symbols.h"

#include "shared/PaletteSymbolEngine.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {

const QString folder = QStringLiteral(":/Vanto/Shared/qml/symbols/");
const QString suffix = QStringLiteral(".svg");

// Dotted lower-case words ("speaker.wave.2.fill"); a path names no symbol.
// Read by hand: a regular expression here mapped the regex library on the
// first view drawn.
bool isSymbolName(const QString &name)
{
    bool inWord = false;
    for (const QChar c : name) {
        // A dot is allowed only right after a word character, so "a..b" and ".a" are rejected.
        // Returning inWord also rejects a trailing dot and the empty name.
        if (c == u'.' && inWord)
            inWord = false;
        else if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            inWord = true;
        else
            return false;
    }
    return inWord;
}

}

namespace Symbols {

QString path(const QString &name)
{
    if (!isSymbolName(name))
        return {};
    const QString file = folder + name + suffix;
    return QFile::exists(file) ? file : QString();
}

QIcon icon(const QString &name)
{
    return path(name).isEmpty() ? QIcon() : QIcon(new PaletteSymbolEngine(name));
}

QImage tinted(const QString &name, QSizeF size, qreal scale, const QBrush &brush)
{
    // For an unknown name the path is empty, so the renderer is invalid and the null image is
    // returned.
    QSvgRenderer renderer(path(name));
    if (!renderer.isValid())
        return {};
    QImage image((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(), size));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(), size), brush);
    return image;
}

QStringList names()
{
    QStringList list;
    for (const QString &file : QDir(folder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        list << file.chopped(suffix.size());
    return list;
}

}
