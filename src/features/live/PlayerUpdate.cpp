/*
 * Turns one player's raw snapshot into a PlayerUpdate. The status text becomes a PlaybackState,
 * the title, artist and album become a track cut to one line, and the art URL is parsed in strict
 * mode. Each helper accepts only string-typed variants, so a number or any other type reads as an
 * empty text.
 */
#include "features/live/PlayerUpdate.h"

#include "core/ShownText.h"

#include <QStringList>

namespace {

QString textOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// Players send the artist as a list of names; empty and non-text entries are skipped.
QString artistOf(const QVariant &value)
{
    QStringList names;
    if (value.typeId() == QMetaType::QStringList) {
        names = value.toStringList();
    } else if (value.typeId() == QMetaType::QVariantList) {
        // Non-text entries become empty strings here and are dropped with the other empties below,
        // e.g. ["A", 3, "", "B"] gives "A, B".
        for (const QVariant &entry : value.toList())
            names << textOf(entry);
    } else {
        names << textOf(value);
    }
    names.removeAll(QString());
    return names.join(QLatin1String(", "));
}

PlaybackState stateOf(const QVariant &value)
{
    const QString text = textOf(value);
    // Only an exact, case-sensitive "Playing" or "Paused" is mapped; anything else, including a
    // missing value, counts as stopped.
    if (text == QLatin1String("Playing"))
        return PlaybackState::playing;
    if (text == QLatin1String("Paused"))
        return PlaybackState::paused;
    return PlaybackState::stopped;
}

}

PlayerUpdate PlayerUpdate::decode(const MediaPlayerSnapshot &snapshot)
{
    PlayerUpdate update;
    update.state = stateOf(snapshot.playbackStatus);
    const QString title = textOf(snapshot.title);
    // With no title no track is made, even when an artist or album is present.
    if (!title.isEmpty())
        update.track = NowPlayingTrack {ShownText::oneLine(title),
            ShownText::oneLine(artistOf(snapshot.artist)), ShownText::oneLine(textOf(snapshot.album))};
    // A value that is not text gives an empty URL, and text that strict parsing rejects gives an
    // invalid one.
    update.artUrl = QUrl(textOf(snapshot.artUrl), QUrl::StrictMode);
    return update;
}
