/*
 * Computes where every moving part of a weather sky sits at time t, as a SkyFrame. frame() takes
 * the layer list for the kind and lets addLayer fill only the fields those layers use, so the rest
 * keep their defaults. Every trait of an element comes from noise(seed, i, k), a fixed hash, so a
 * given element has the same size, speed and start on every call and only t moves it. Most motions
 * wrap with fmod over a span a little longer than the view, so elements leave and come back out of
 * sight. The WeatherSky functions below also give the fixed shapes, colours and counts of the sky.
 */
#include "features/home/WeatherSkyScene.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

using WeatherSky::noise;

constexpr double pi = std::numbers::pi;

// Fractional part in [0, 1), also for negatives: fract(-0.25) is 0.75, which keeps noise()
// non-negative.
double fract(double x)
{
    return x - std::floor(x);
}

// Linear blend; n = 0.5 between 380 and 620 gives 500.
double between(double low, double high, double n)
{
    return low + (high - low) * n;
}

QColor rgb(double r, double g, double b)
{
    return QColor::fromRgbF(float(r), float(g), float(b));
}

QColor grey(double level)
{
    return rgb(level, level, level);
}

// Braced in field order by cloudLayerSpec, so that order must hold. Heights are shares of the view
// height; top and bottom are grey levels passed to grey().
struct CloudLayerSpec {
    int seed;
    double minWidth, maxWidth;
    double minSpeed, maxSpeed;
    double minHeight, maxHeight;
    double top, bottom, opacity, shadowOpacity;
};

// The default case serves lightCloudBank. It keeps darkCloudBank's seed and sizes, so both banks
// lay out the same clouds, only in lighter greys.
CloudLayerSpec cloudLayerSpec(SkyLayer layer)
{
    switch (layer) {
    case SkyLayer::farClouds:
        return {10, 380, 620, 14, 26, -0.02, 0.3, 0.86, 0.62, 0.85, 0.18};
    case SkyLayer::nearClouds:
        return {40, 560, 980, 32, 60, 0.08, 0.55, 1.0, 0.74, 0.95, 0.28};
    case SkyLayer::darkCloudBank:
        return {70, 520, 900, 18, 34, -0.22, -0.04, 0.32, 0.16, 0.95, 0.3};
    default:
        return {70, 520, 900, 18, 34, -0.22, -0.04, 0.6, 0.4, 0.95, 0.3};
    }
}

// Banks always have 9 clouds; partlyCloudy thins the far and near layers to 3 and 4, and every
// other kind has 6 and 7.
int cloudCount(WeatherKind kind, SkyLayer layer)
{
    if (layer == SkyLayer::lightCloudBank || layer == SkyLayer::darkCloudBank)
        return 9;
    const bool far = layer == SkyLayer::farClouds;
    if (kind == WeatherKind::partlyCloudy)
        return far ? 3 : 4;
    return far ? 6 : 7;
}

struct RainSpec {
    int far;
    int near;
    double strength;
    int splashes;
};

// Kinds without rain get zero counts, so their streak and splash lists come out empty.
RainSpec rainSpec(WeatherKind kind)
{
    switch (kind) {
    case WeatherKind::drizzle:
        return {110, 50, 0.7, 0};
    case WeatherKind::rain:
        return {180, 120, 1.0, 45};
    case WeatherKind::thunderstorm:
        return {200, 150, 1.15, 55};
    default:
        return {0, 0, 0, 0};
    }
}

// Strikes start at t = 0.5, 1.2 and 1.8; the tenths also seed each bolt's zig-zag in bolt(), and
// the positions are shares of the width.
constexpr std::array<int, WeatherSky::strikeCount> strikeTenths {5, 12, 18};
constexpr std::array<double, WeatherSky::strikeCount> strikePositions {0.64, 0.28, 0.5};

// Fifty dots rising at 14 to 40 points per second; y wraps over h + 40, so it runs from h down to
// just above -40 before a dot starts again at the bottom.
std::vector<SkyDot> motes(QSizeF size, double t)
{
    const double w = size.width();
    const double h = size.height();
    std::vector<SkyDot> dots;
    for (int i = 0; i < 50; ++i) {
        const double y = h - std::fmod(noise(0, i, 1) * (h + 40) + (14 + 26 * noise(0, i, 2)) * t, h + 40);
        const double x = noise(0, i, 3) * w + 16 * std::sin(i + 0.7 * t);
        const double r = 1.2 + 1.8 * noise(0, i, 4);
        dots.push_back({i, {x + r, y + r}, r, 0.45});
    }
    return dots;
}

// Stars stay put in the upper 80% of the view; each twinkles at its own rate with opacity between
// 0.3 and 1.
std::vector<SkyDot> stars(QSizeF size, double t)
{
    std::vector<SkyDot> dots;
    for (int i = 0; i < 170; ++i) {
        const double x = noise(0, i, 1) * size.width();
        const double y = noise(0, i, 2) * 0.8 * size.height();
        const double r = 0.7 + 1.5 * noise(0, i, 3);
        const double speed = 1.5 + 2.5 * noise(0, i, 4);
        dots.push_back({i, {x + r, y + r}, r, 0.3 + 0.7 * (0.5 + 0.5 * std::sin(speed * t + i))});
    }
    return dots;
}

// The star shows only while t is strictly between 1.4 and 2.3. At t = 1.85, p = 0.5, the head is
// at (0.4w, 0.2h), the tail trails by a quarter of the travel and the opacity is 0.7.
void addShootingStar(SkyFrame &frame, QSizeF size, double t)
{
    const double p = (t - 1.4) / 0.9;
    if (p <= 0 || p >= 1)
        return;
    const QPointF travel(0.4 * size.width(), 0.24 * size.height());
    const QPointF head = QPointF(0.2 * size.width(), 0.08 * size.height()) + p * travel;
    frame.shootingStar = QLineF(head - 0.25 * travel, head);
    frame.shootingStarOpacity = 1 - 0.6 * p;
}

// x wraps over the width plus two cloud widths and is then shifted left by one width, so each
// cloud enters wholly off the left edge and leaves wholly off the right. Adding 0.42 of the width
// to y lowers the base of wider clouds.
void addClouds(SkyFrame &frame, WeatherKind kind, SkyLayer layer, QSizeF size, double t)
{
    const CloudLayerSpec spec = cloudLayerSpec(layer);
    for (int i = 0; i < cloudCount(kind, layer); ++i) {
        const double width = WeatherSky::cloudWidth(layer, i);
        const double loop = size.width() + 2 * width;
        const double speed = between(spec.minSpeed, spec.maxSpeed, noise(spec.seed, i, 3));
        const double x = std::fmod(noise(spec.seed, i, 2) * loop + speed * t, loop) - width;
        const double y
            = between(spec.minHeight, spec.maxHeight, noise(spec.seed, i, 4)) * size.height() + 0.42 * width;
        frame.clouds.push_back({layer, i, x, y, width});
    }
}

std::vector<QRectF> fogBands(QSizeF size, double t)
{
    const double w = size.width();
    const double h = size.height();
    std::vector<QRectF> bands;
    for (int i = 0; i < WeatherSky::fogBandCount; ++i) {
        double sway = std::sin((0.22 + 0.18 * noise(0, i, 2)) * t + i);
        if (i % 2 == 1)
            sway = -sway;
        // Bands step down by a ninth of the height, each nudged by up to 0.08 of it.
        const double y = (i / 9.0 + 0.08 * noise(0, i, 3)) * h;
        bands.emplace_back(0.32 * w * sway - 0.35 * w, y, 1.7 * w, WeatherSky::fogBandHeight(i, h));
    }
    return bands;
}

struct StreakSpec {
    int seed;
    double length, lengthSpread, speed, speedSpread;
};

// y wraps over the height plus the streak's length and is shifted up by that length, so a streak
// starts wholly above the top. Each streak slants 0.16 across per point down; the start x spans
// from 260 points left of the view to 60 right of it, moved by 0.16·y, so the slanted lines still
// reach the left edge as they fall.
std::vector<QLineF> streaks(const StreakSpec &spec, int count, QSizeF size, double t)
{
    std::vector<QLineF> lines;
    lines.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const double length = spec.length + spec.lengthSpread * noise(spec.seed, i, 1);
        const double cycle = size.height() + length;
        const double speed = spec.speed + spec.speedSpread * noise(spec.seed, i, 3);
        const double y = std::fmod(noise(spec.seed, i, 2) * cycle + speed * t, cycle) - length;
        const double x = noise(spec.seed, i, 4) * (size.width() + 320) - 260 + 0.16 * y;
        lines.emplace_back(x, y, x + 0.16 * length, y + length);
    }
    return lines;
}

// Far streaks are 12 to 24 long and fall 900 to 1300 per second; near ones are 34 to 62 and fall
// 1700 to 2400. Opacity scales with strength and is capped at 1: thunderstorm near rain gets 0.69.
void addRain(SkyFrame &frame, const RainSpec &spec, QSizeF size, double t)
{
    frame.farRain
        = {streaks({100, 12, 12, 900, 400}, spec.far, size, t), std::min(0.3 * spec.strength, 1.0), 1};
    frame.nearRain
        = {streaks({200, 34, 28, 1700, 700}, spec.near, size, t), std::min(0.6 * spec.strength, 1.0), 2};
}

// Each ring repeats on its own life of 0.45 to 0.9 seconds. p is the progress within the current
// cycle: the ring widens from 6 to 40 and fades from 0.55 to 0, and it is squashed to 0.3 of its
// width.
std::vector<SkyRing> splashes(int count, QSizeF size, double t)
{
    std::vector<SkyRing> rings;
    for (int i = 0; i < count; ++i) {
        const double life = 0.45 + 0.45 * noise(0, i, 1);
        const double phase = (noise(0, i, 2) + t) / life;
        const double cycle = std::floor(phase);
        // Adding 97·i keeps the indices of different rings apart as the cycles count up.
        const double p = phase - cycle;
        // Each cycle lands somewhere else.
        const int j = int(cycle) + 97 * i;
        const double x = noise(0, j, 3) * size.width();
        const double y = size.height() - (12 + 78 * noise(0, j, 4));
        const double r = 6 + 34 * p;
        rings.push_back({QRectF(x - 0.5 * r, y - 0.15 * r, r, 0.3 * r), 0.55 * (1 - p)});
    }
    return rings;
}

// Flakes wrap over the height plus 30 and are shifted up by 15, so they enter 15 above the top and
// leave 15 below the bottom. The far layer's sway is 0, so those flakes fall straight.
std::vector<SkyDot> flakes(bool near, QSizeF size, double t)
{
    const WeatherSky::FlakeLayer spec = WeatherSky::flakeLayer(near);
    const int s = spec.seed;
    std::vector<SkyDot> dots;
    for (int i = 0; i < spec.count; ++i) {
        const double r = between(spec.minRadius, spec.maxRadius, noise(s, i, 1));
        const double fall = between(spec.minSpeed, spec.maxSpeed, noise(s, i, 3));
        const double y = std::fmod(noise(s, i, 2) * (size.height() + 30) + fall * t, size.height() + 30) - 15;
        const double x = noise(s, i, 6) * size.width()
            + spec.sway * std::sin(6.28 * noise(s, i, 5) + (0.5 + 0.8 * noise(s, i, 4)) * t);
        dots.push_back({i, {x, y}, r, between(spec.minOpacity, spec.maxOpacity, noise(s, i, 7))});
    }
    return dots;
}

// Bright, dim, bright, dim: a strike flickers before it fades.
double flicker(double d)
{
    if (d < 0.08)
        return 1;
    if (d <= 0.14)
        return 0.35;
    return d < 0.22 ? 1 : 0.35;
}

std::vector<SkyStrike> strikes(double t)
{
    std::vector<SkyStrike> active;
    for (int i = 0; i < WeatherSky::strikeCount; ++i) {
        const double d = t - WeatherSky::strikeStart(i);
        if (d >= 0 && d < 0.4)
            active.push_back({i, (1 - d / 0.4) * flicker(d)});
    }
    return active;
}

void addLayer(SkyFrame &frame, WeatherKind kind, SkyLayer layer, QSizeF size, double t)
{
    switch (layer) {
    case SkyLayer::sun:
        frame.sunStrength = WeatherSky::sunStrength(kind);
        frame.rayAngle = 0.1 * t;
        frame.rayOpacity = 0.16 * frame.sunStrength * (0.75 + 0.25 * std::sin(1.6 * t));
        break;
    case SkyLayer::lensFlare:
        frame.flareFlicker = 0.85 + 0.15 * std::sin(2.2 * t);
        break;
    case SkyLayer::lightMotes:
        frame.motes = motes(size, t);
        break;
    case SkyLayer::stars:
        frame.stars = stars(size, t);
        break;
    case SkyLayer::shootingStar:
        addShootingStar(frame, size, t);
        break;
    case SkyLayer::farClouds:
    case SkyLayer::nearClouds:
    case SkyLayer::lightCloudBank:
    case SkyLayer::darkCloudBank:
        addClouds(frame, kind, layer, size, t);
        break;
    case SkyLayer::fogBands:
        frame.fogBands = fogBands(size, t);
        break;
    case SkyLayer::rain:
        addRain(frame, rainSpec(kind), size, t);
        break;
    case SkyLayer::splashes:
        frame.splashes = splashes(rainSpec(kind).splashes, size, t);
        break;
    case SkyLayer::snow:
        frame.farFlakes = flakes(false, size, t);
        frame.nearFlakes = flakes(true, size, t);
        break;
    case SkyLayer::lightning:
        frame.strikes = strikes(t);
        break;
    // The moon does not move, so it sets no field. There is no default, so every layer needs its
    // own case here.
    case SkyLayer::moon:
        break;
    }
}

}

namespace WeatherSky {

// Returns a value in [0, 1). seed and k only appear as their sum, so noise(0, i, 4) equals
// noise(1, i, 3); the cloud seeds 10, 40 and 70 with k up to 4 never meet.
double noise(int seed, int i, int k)
{
    return fract(std::sin(12.9898 * i + 78.233 * (seed + k)) * 43758.5453);
}

// A value outside the enum falls through to a default Tint.
Tint tint(WeatherKind kind)
{
    switch (kind) {
    case WeatherKind::clearDay:
        return {rgb(1.0, 0.72, 0.35), 0.35, 0.08};
    case WeatherKind::clearNight:
        return {rgb(0.02, 0.04, 0.16), 0.7, 0.3};
    case WeatherKind::partlyCloudy:
        return {rgb(0.45, 0.65, 0.95), 0.35, 0.05};
    case WeatherKind::cloudy:
        return {grey(0.45), 0.5, 0.15};
    case WeatherKind::fog:
        return {rgb(0.55, 0.6, 0.68), 0.35, 0.55};
    case WeatherKind::drizzle:
        return {rgb(0.2, 0.26, 0.36), 0.45, 0.15};
    case WeatherKind::rain:
        return {rgb(0.08, 0.12, 0.22), 0.6, 0.25};
    case WeatherKind::snow:
        return {rgb(0.7, 0.8, 0.95), 0.4, 0.12};
    case WeatherKind::thunderstorm:
        return {rgb(0.03, 0.04, 0.1), 0.75, 0.35};
    }
    return {};
}

// frame() fills the layers in this order, and drawing treats a layer's fields as valid only when
// it is listed here.
std::vector<SkyLayer> layers(WeatherKind kind)
{
    using L = SkyLayer;
    switch (kind) {
    case WeatherKind::clearDay:
        return {L::sun, L::lensFlare, L::lightMotes};
    case WeatherKind::clearNight:
        return {L::stars, L::shootingStar, L::moon};
    case WeatherKind::partlyCloudy:
        return {L::sun, L::farClouds, L::nearClouds};
    case WeatherKind::cloudy:
        return {L::farClouds, L::nearClouds};
    case WeatherKind::fog:
        return {L::fogBands};
    case WeatherKind::drizzle:
        return {L::lightCloudBank, L::rain};
    case WeatherKind::rain:
        return {L::lightCloudBank, L::rain, L::splashes};
    case WeatherKind::snow:
        return {L::snow};
    case WeatherKind::thunderstorm:
        return {L::darkCloudBank, L::rain, L::splashes, L::lightning};
    }
    return {};
}

SkyFrame frame(WeatherKind kind, QSizeF size, double t)
{
    SkyFrame frame;
    frame.layers = layers(kind);
    for (SkyLayer layer : frame.layers)
        addLayer(frame, kind, layer, size, t);
    return frame;
}

double sunStrength(WeatherKind kind)
{
    return kind == WeatherKind::partlyCloudy ? 0.75 : 1.0;
}

QPointF sunCentre(QSizeF size)
{
    return {0.84 * size.width(), 0.12 * size.height()};
}

double sunReach(QSizeF size)
{
    return 1.2 * std::max(size.width(), size.height());
}

// A thin wedge from the sun's centre, 0.1 radians wide, reaching 1.2 times the longer side. Rays
// are spaced 2π / rayCount apart, and turn rotates them all together.
QPolygonF ray(QSizeF size, int i, double turn)
{
    const QPointF c = sunCentre(size);
    const double reach = sunReach(size);
    const double a = 2 * pi * i / rayCount + turn;
    return QPolygonF({c, c + reach * QPointF(std::cos(a - 0.05), std::sin(a - 0.05)),
        c + reach * QPointF(std::cos(a + 0.05), std::sin(a + 0.05))});
}

QPointF moonCentre(QSizeF size)
{
    return {0.82 * size.width(), 0.18 * size.height()};
}

std::vector<FlareCircle> flareCircles()
{
    return {{0.3, 34, rgb(1, 0.85, 0.5), 0.25}, {0.55, 70, rgb(0.6, 0.9, 1), 0.12},
        {0.75, 22, rgb(1, 0.6, 0.9), 0.22}, {1.0, 110, rgb(1, 0.8, 0.5), 0.08}};
}

// Runs from the sun's centre down-left to (0.35w, 0.75h).
QLineF flareLine(QSizeF size)
{
    return {sunCentre(size), QPointF(0.35 * size.width(), 0.75 * size.height())};
}

CloudStyle cloudStyle(WeatherKind kind, SkyLayer layer)
{
    const CloudLayerSpec spec = cloudLayerSpec(layer);
    return {cloudCount(kind, layer), grey(spec.top), grey(spec.bottom), spec.opacity, spec.shadowOpacity};
}

double cloudWidth(SkyLayer layer, int i)
{
    const CloudLayerSpec spec = cloudLayerSpec(layer);
    return between(spec.minWidth, spec.maxWidth, noise(spec.seed, i, 1));
}

// (x, y) is the left end of the cloud's flat bottom. Four circles of 13% to 23% of the width sit
// along a bar 0.92 of the width long and 0.17 tall, whose ends are rounded by half that height;
// each circle's centre is raised by 0.75 of its radius, so its lower part overlaps the bar.
QPainterPath cloudShape(double x, double y, double width)
{
    constexpr std::array<std::pair<double, double>, 4> circles {
        {{0.15, 0.2}, {0.23, 0.4}, {0.19, 0.62}, {0.13, 0.8}}};
    QPainterPath path;
    // Winding, so the overlaps of circles and bar stay filled.
    path.setFillRule(Qt::WindingFill);
    for (const auto &[share, along] : circles) {
        const double r = share * width;
        path.addEllipse(QPointF(x + along * width, y - 0.75 * r), r, r);
    }
    path.addRoundedRect(
        QRectF(x + 0.04 * width, y - 0.17 * width, 0.92 * width, 0.17 * width), 0.085 * width, 0.085 * width);
    return path;
}

// Between 12% and 22% of the height.
double fogBandHeight(int i, double height)
{
    return (0.12 + 0.1 * noise(0, i, 1)) * height;
}

QColor fogBandColour(int i)
{
    // Every third band, starting with band 0, is a darker grey.
    QColor colour = i % 3 == 0 ? grey(0.78) : grey(1);
    colour.setAlphaF(0.75f);
    return colour;
}

FlakeLayer flakeLayer(bool near)
{
    if (near)
        return {70, 400, 3.5, 7.5, 80, 150, 40, 0.85, 1.0, 1.8};
    return {160, 300, 1.2, 2.6, 35, 75, 18, 0.6, 0.85, 0};
}

// strike must be between 0 and strikeCount − 1, since it indexes the array directly.
double strikeStart(int strike)
{
    return strikeTenths[std::size_t(strike)] / 10.0;
}

// Each strike takes its own fixed zig-zag down to 0.65 of the height.
QPolygonF bolt(int strike, QSizeF size)
{
    // Ten steps, each 0.065 of the height down and up to 70 points left or right, with the same
    // hash as noise() seeded by the start tenths.
    const double q = 78.233 * strikeTenths[std::size_t(strike)];
    QPolygonF points;
    double x = strikePositions[std::size_t(strike)] * size.width();
    points << QPointF(x, 0);
    for (int k = 1; k <= 10; ++k) {
        x += fract(std::sin(q + 12.9898 * (k - 1)) * 43758.5453) * 140 - 70;
        points << QPointF(x, 0.065 * size.height() * k);
    }
    return points;
}

}
