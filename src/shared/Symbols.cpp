#include "shared/Symbols.h"

#include "shared/PaletteSymbolEngine.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace {

const QString folder = QStringLiteral(":/Vanto/Shared/qml/symbols/");
const QString suffix = QStringLiteral(".svg");

// Dotted lower-case words ("speaker.wave.2.fill"); a path names no symbol.
bool isSymbolName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9]+(\\.[a-z0-9]+)*$"));
    return pattern.match(name).hasMatch();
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
