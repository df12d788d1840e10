#pragma once

#include "features/home/WeatherKind.h"

#include <QColor>
#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

// The layers of a weather sky, drawn in the order a kind lists them.
enum class SkyLayer {
    sun,
    lensFlare,
    lightMotes,
    stars,
    shootingStar,
    moon,
    farClouds,
    nearClouds,
    lightCloudBank,
    darkCloudBank,
    fogBands,
    rain,
    splashes,
    snow,
    lightning
};

// A filled circle: a light mote, a star or a snow flake.
struct SkyDot {
    int index = 0;
    QPointF centre;
    double radius = 0;
    double opacity = 0;
};

// One cloud of a cloud layer: its left edge, its base line and its width.
struct SkyCloud {
    SkyLayer layer = SkyLayer::farClouds;
    int index = 0;
    double x = 0;
    double y = 0;
    double width = 0;
};

struct SkyRing {
    QRectF ellipse;
    double opacity = 0;
};

struct SkyStreaks {
    std::vector<QLineF> lines;
    double opacity = 0;
    double width = 1;
};

struct SkyStrike {
    int index = 0;
    double intensity = 0;
};

// Everything that moves in one frame, as plain values. What stands still
// (the tint, the glows, the moon, each cloud's and band's shape, the bolts) is
// given by the functions of WeatherSky, so a painter can draw it once.
struct SkyFrame {
    std::vector<SkyLayer> layers;
    double sunStrength = 0;
    double rayAngle = 0; // the fan's turn, added to every ray's angle
    double rayOpacity = 0;
    double flareFlicker = 0;
    std::vector<SkyDot> motes;
    std::vector<SkyDot> stars;
    std::optional<QLineF> shootingStar; // tail to head
    double shootingStarOpacity = 0;
    std::vector<SkyCloud> clouds; // far before near
    std::vector<QRectF> fogBands; // by band index
    SkyStreaks farRain;
    SkyStreaks nearRain;
    std::vector<SkyRing> splashes;
    std::vector<SkyDot> farFlakes;
    std::vector<SkyDot> nearFlakes;
    std::vector<SkyStrike> strikes;
};

// The weather sky of the full-screen effect, from the kind, the canvas size
// in points and the time since the effect started alone: every moving element
// is placed by a fixed noise function of its index, so the same inputs always
// give the same frame and nothing is kept between frames.
namespace WeatherSky {

constexpr int rayCount = 14;
constexpr int strikeCount = 3;
constexpr int fogBandCount = 9;

// fract(sin(12.9898 i + 78.233 (seed + k)) × 43758.5453)
double noise(int seed, int i, int k);

struct Tint {
    QColor colour;
    double topOpacity = 0;
    double bottomOpacity = 0;
};
Tint tint(WeatherKind kind);
std::vector<SkyLayer> layers(WeatherKind kind);

SkyFrame frame(WeatherKind kind, QSizeF size, double t);

// The still parts.
double sunStrength(WeatherKind kind);
QPointF sunCentre(QSizeF size);
double sunReach(QSizeF size);
QPolygonF ray(QSizeF size, int i, double turn);
QPointF moonCentre(QSizeF size);

struct FlareCircle {
    double position = 0; // along the line from the sun to the flare's end
    double radius = 0;
    QColor colour;
    double opacity = 0; // before the flicker
};
std::vector<FlareCircle> flareCircles();
QLineF flareLine(QSizeF size);

struct CloudStyle {
    int count = 0;
    QColor top;
    QColor bottom;
    double opacity = 0;
    double shadowOpacity = 0;
};
CloudStyle cloudStyle(WeatherKind kind, SkyLayer layer);
double cloudWidth(SkyLayer layer, int i);
QPainterPath cloudShape(double x, double y, double width);

double fogBandHeight(int i, double height);
QColor fogBandColour(int i);

struct FlakeLayer {
    int count = 0;
    int seed = 0;
    double minRadius = 0;
    double maxRadius = 0;
    double minSpeed = 0;
    double maxSpeed = 0;
    double sway = 0;
    double minOpacity = 0;
    double maxOpacity = 0;
    double blur = 0;
};
FlakeLayer flakeLayer(bool near);

double strikeStart(int strike);
QPolygonF bolt(int strike, QSizeF size);

}
