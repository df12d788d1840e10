#pragma once

#include "features/home/WeatherSkyScene.h"

#include <QImage>
#include <QPainter>
#include <array>
#include <map>
#include <vector>

// Draws the frames of one weather sky with QPainter, on any scene graph
// backend. Whatever stands still is drawn once, when the painter is made, at
// the device's resolution (soft parts at a quarter of it): the tint and glows,
// the sun's disc, the flare, the moon, every cloud with its shadow, the fog
// bands, the rain streaks, the flakes and the bolts' glows. A frame then only places those and
// draws the few lines and dots that move.
class WeatherSkyPainter {
public:
    WeatherSkyPainter(WeatherKind kind, QSizeF size, double scale);

    WeatherKind kind() const { return m_kind; }
    QSizeF size() const { return m_size; }
    double scale() const { return m_scale; }

    // The painter draws in points; its device has `scale` pixels per point.
    void paint(QPainter &painter, const SkyFrame &frame);

private:
    struct Sprite {
        QImage image;
        QPointF origin; // where the image's top-left lies from its anchor, in points
        QSizeF size; // in points
    };

    void bakeBackground();
    void bakeSun();
    void bakeMoon();
    void bakeClouds();
    void bakeFog();
    void bakeRain();
    void bakeFlakes();
    void bakeBolts();
    // Images hold no pixel ratio of their own: one below 1 would not paint.
    QImage deviceImage(QSizeF points) const;
    QImage softImage(QSizeF points) const;
    Sprite deviceSprite(QSizeF points, QPointF origin) const;
    Sprite softSprite(QSizeF points, QPointF origin) const;

    void drawLayer(QPainter &painter, const SkyFrame &frame, SkyLayer layer);
    void drawSprite(QPainter &painter, const Sprite &sprite, QPointF anchor) const;
    void drawRays(QPainter &painter, const SkyFrame &frame);
    void drawFlare(QPainter &painter, const SkyFrame &frame) const;
    void drawDots(QPainter &painter, const std::vector<SkyDot> &dots, const QColor &colour) const;
    void drawShootingStar(QPainter &painter, const SkyFrame &frame) const;
    void drawClouds(QPainter &painter, const SkyFrame &frame, SkyLayer layer) const;
    void drawFog(QPainter &painter, const SkyFrame &frame);
    void drawRain(QPainter &painter, const SkyFrame &frame) const;
    void drawSplashes(QPainter &painter, const SkyFrame &frame) const;
    void drawSnow(QPainter &painter, const SkyFrame &frame) const;
    void drawLightning(QPainter &painter, const SkyFrame &frame) const;
    void drawSoft(QPainter &painter, const QImage &image, QPainter::CompositionMode mode) const;

    WeatherKind m_kind;
    QSizeF m_size;
    double m_scale;
    QImage m_background;
    Sprite m_sunDisc;
    std::vector<Sprite> m_flare;
    Sprite m_moon;
    std::map<SkyLayer, std::vector<Sprite>> m_clouds;
    std::vector<Sprite> m_fogBands;
    std::vector<Sprite> m_farStreaks;
    std::vector<Sprite> m_nearStreaks;
    std::vector<Sprite> m_farFlakes;
    std::vector<Sprite> m_nearFlakes;
    std::array<Sprite, WeatherSky::strikeCount> m_boltGlows;
    // Scratch for the layers that are drawn soft each frame; cleared before use.
    QImage m_softLayer;
};
