/*
 * Turns a desktop-file id into an icon: the id is checked, its entry found through GIO, and the
 * entry's icon kept as a theme name or decoded from an absolute path.
 */
#include "platform/linux/DesktopEntryIcon.h"

#include "platform/linux/ArtworkDecoder.h"
#include "platform/linux/ArtworkFile.h"
#include "platform/linux/GioDesktopApplications.h"

#include <QStandardPaths>

namespace {

bool isIdCharacter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('-')
        || c == QLatin1Char('_');
}

QImage iconFile(const QString &path)
{
    auto file = ArtworkFile::open(path, DesktopEntryIcon::maxIconBytes);
    if (!file)
        return {};
    // Nothing cancels this decode; larger icons come back scaled to iconSide.
    return ArtworkDecoder::decode(
        file->device(), DesktopEntryIcon::maxIconBytes, DesktopEntryIcon::iconSide, [] { return false; });
}

}

bool DesktopEntryIcon::isPlainId(const QString &id)
{
    // Rules out ids such as ".hidden" or "-x" and anything over 255 characters; the character
    // check then rejects '/', so "../x" never passes.
    if (id.isEmpty() || id.size() > 255 || id.startsWith(QLatin1Char('.')) || id.startsWith(QLatin1Char('-')))
        return false;
    return std::all_of(id.cbegin(), id.cend(), isIdCharacter);
}

DesktopEntryIcon DesktopEntryIcon::resolve(const QString &id)
{
    if (!isPlainId(id))
        return {};
    const auto application = GioDesktopApplications().find(
        id, QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
    const QString icon = application ? application->icon : QString();
    if (icon.startsWith(QLatin1Char('/')))
        return {{}, iconFile(icon)};
    // A relative path such as "icons/a.png", a missing entry or an empty icon all fall back to the
    // id as theme name.
    if (!icon.isEmpty() && !icon.contains(QLatin1Char('/')))
        return {icon, {}};
    return {id, {}};
}
