#pragma once

#include <QObject>

class CompactActivitySources;
class NowPlayingService;

// Tells the compact activities whether a track plays, so the music item shows
// beside the closed notch.
class NowPlayingCompactSource : public QObject {
    Q_OBJECT
public:
    NowPlayingCompactSource(
        NowPlayingService &service, CompactActivitySources &sources, QObject *parent = nullptr);

private:
    void forward();

    NowPlayingService &m_service;
    CompactActivitySources &m_sources;
};
