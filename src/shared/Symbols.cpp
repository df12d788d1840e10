#include "shared/Symbols.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <iterator>

namespace {
constexpr const char *shipped[] = {
    "capsule.fill",
    "house.fill",
    "message.fill",
    "tray.full.fill",
    "doc.on.clipboard.fill",
    "checklist",
    "timer",
    "gearshape.fill",
    "checkmark.circle.fill",
    "bolt.fill",
    "speaker.slash.fill",
    "speaker.wave.1.fill",
    "speaker.wave.2.fill",
    "speaker.wave.3.fill",
    "airpods",
    "airpodspro",
    "airpodsmax",
    "beats.headphones",
    "headphones",
    "tray.and.arrow.down.fill",
    "lock.open.fill",
    "music.note",
    "play.fill",
    "pause.fill",
    "forward.fill",
    "backward.fill",
    "xmark",
    "brain.head.profile",
    "battery.0percent",
    "battery.25percent",
    "battery.50percent",
    "battery.75percent",
    "battery.100percent",
    "battery.100percent.bolt",
};

const QString folder = QStringLiteral(":/Vanto/Shared/qml/symbols/");
}

namespace Symbols {

QString path(const QString &name)
{
    const bool known = std::any_of(
        std::begin(shipped), std::end(shipped), [&name](const char *s) { return name == QLatin1String(s); });
    return known ? folder + name + QStringLiteral(".svg") : QString();
}

QIcon icon(const QString &name)
{
    const QString file = path(name);
    return file.isEmpty() ? QIcon() : QIcon(file);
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
    for (const char *s : shipped)
        list << QLatin1String(s);
    return list;
}

}
