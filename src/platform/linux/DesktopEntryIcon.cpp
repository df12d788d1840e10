#include "platform/linux/DesktopEntryIcon.h"

#include "platform/linux/ArtworkDecoder.h"
#include "platform/linux/ArtworkFile.h"

#include <QStandardPaths>

namespace {

bool isIdCharacter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('-')
        || c == QLatin1Char('_');
}

// The value of Icon= in the [Desktop Entry] group; localised keys are not read.
QString iconValueOf(const QByteArray &entry)
{
    bool inMainGroup = false;
    for (const QByteArray &rawLine : entry.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('['))
            inMainGroup = line == "[Desktop Entry]";
        else if (inMainGroup && line.startsWith("Icon="))
            return QString::fromUtf8(line.mid(5)).trimmed();
    }
    return {};
}

QImage iconFile(const QString &path)
{
    auto file = ArtworkFile::open(path, DesktopEntryIcon::maxIconBytes);
    if (!file)
        return {};
    return ArtworkDecoder::decode(
        file->device(), DesktopEntryIcon::maxIconBytes, DesktopEntryIcon::iconSide, [] { return false; });
}

}

bool DesktopEntryIcon::isPlainId(const QString &id)
{
    if (id.isEmpty() || id.size() > 255 || id.startsWith(QLatin1Char('.')) || id.startsWith(QLatin1Char('-')))
        return false;
    return std::all_of(id.cbegin(), id.cend(), isIdCharacter);
}

DesktopEntryIcon DesktopEntryIcon::resolve(const QString &id)
{
    if (!isPlainId(id))
        return {};
    const QString path = QStandardPaths::locate(
        QStandardPaths::GenericDataLocation, QStringLiteral("applications/%1.desktop").arg(id));
    auto entry = path.isEmpty() ? std::nullopt : ArtworkFile::open(path, maxEntryBytes);
    const QString icon = entry ? iconValueOf(entry->device().read(maxEntryBytes)) : QString();
    if (icon.startsWith(QLatin1Char('/')))
        return {{}, iconFile(icon)};
    if (!icon.isEmpty() && !icon.contains(QLatin1Char('/')))
        return {icon, {}};
    return {id, {}};
}
