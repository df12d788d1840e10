#pragma once

#include <QMetaType>
#include <QString>

// What a player is playing. Two tracks are the same only when all three texts are.
struct NowPlayingTrack {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString artist MEMBER artist CONSTANT)
    Q_PROPERTY(QString album MEMBER album CONSTANT)

public:
    QString title;
    QString artist;
    QString album;

    friend bool operator==(const NowPlayingTrack &, const NowPlayingTrack &) = default;
};

Q_DECLARE_METATYPE(NowPlayingTrack)
