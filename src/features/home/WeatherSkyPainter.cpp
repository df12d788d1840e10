/*
 * Bakes the still parts of one kind's sky at a fixed size and device scale, then paints each frame
 * from those images. The constructor bakes the background wash and whichever sun, moon, cloud,
 * fog, rain, snow and bolt sprites the kind's layers name, plus one reusable low-resolution soft
 * layer. paint copies the background, then draws the frame's layers in order, placing sprites at
 * positions taken from the frame. Rays and fog draw into the shared soft layer, so one painter
 * paints one frame at a time.
 */
#include "features/home/WeatherSkyPainter.h"

#include "features/home/MappedImage.h"
#include "features/home/SoftBlur.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {

// Soft layers are drawn at this share of the device's resolution.
constexpr double softShare = 0.25;
// A shadow or blur "radius" taken as two standard deviations.
constexpr double sigmaPerRadius = 0.5;
// Padding in points around each cloud, so that its blurred shadow fits inside the sprite.
constexpr double cloudMargin = 40;
// How far, in points, the cloud's shadow is drawn below the cloud itself.
constexpr double cloudShadowDrop = 16;
// Padding in points around each fog band, which fog blurs into.
constexpr double fogMargin = 72;

QColor rgba(double r, double g, double b, double a)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(std::clamp(a, 0.0, 1.0)));
}

QColor withAlpha(QColor colour, double alpha)
{
    // Alpha is clamped to 0..1, so strengths above 1 give full opacity rather than wrapping.
    colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

// Stops spaced evenly; the last stop is "clear": the colour before it at no
// opacity, which premultiplied is the same and leaves no dark fringe.
void setEvenStops(QGradient &gradient, const std::vector<QColor> &colours)
{
    // Colours are placed at i/size. Two colours land at 0 and 0.5, then the clear stop at 1; a
    // single colour fades from itself at 0 to clear at 1.
    const auto last = double(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        gradient.setColorAt(double(i) / last, colours[i]);
    gradient.setColorAt(1, withAlpha(colours.back(), 0));
}

void fillRadial(QPainter &painter, QPointF centre, double radius, const std::vector<QColor> &colours)
{
    QRadialGradient gradient(centre, radius);
    setEvenStops(gradient, colours);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
}

// Callers pass m_scale for device images and m_scale times softShare for soft ones, so every bake
// draws in points.
QPainter &prepared(QPainter &painter, double scale = 1)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    return painter;
}

double deviceScale(const QPainter &painter)
{
    // m11 serves as the scale, which holds while the painter has no rotation or shear.
    return painter.deviceTransform().m11();
}

}

WeatherSkyPainter::WeatherSkyPainter(WeatherKind kind, QSizeF size, double scale)
    : m_kind(kind), m_size(size), m_scale(scale)
{
    const std::vector<SkyLayer> layers = WeatherSky::layers(kind);
    const auto has = [&layers](SkyLayer layer) { return std::ranges::find(layers, layer) != layers.end(); };
    bakeBackground();
    if (has(SkyLayer::sun))
        bakeSun();
    if (has(SkyLayer::moon))
        bakeMoon();
    // Runs for every kind; bakeClouds skips any layers that are not clouds.
    bakeClouds();
    if (has(SkyLayer::fogBands))
        bakeFog();
    if (has(SkyLayer::rain))
        bakeRain();
    if (has(SkyLayer::snow))
        bakeFlakes();
    if (has(SkyLayer::lightning))
        bakeBolts();
    // Only the two layers that draw into the soft layer need it: the rays under the sun, and fog.
    if (has(SkyLayer::sun) || has(SkyLayer::fogBands))
        m_softLayer = softImage(size);
}

QImage WeatherSkyPainter::deviceImage(QSizeF points) const
{
    // Sizes round up and are at least one pixel: 100.2 points at scale 2 gives ceil(200.4)=201
    // pixels.
    return MappedImage::transparent({std::max(1, int(std::ceil(points.width() * m_scale))),
        std::max(1, int(std::ceil(points.height() * m_scale)))});
}

QImage WeatherSkyPainter::softImage(QSizeF points) const
{
    const double share = m_scale * softShare;
    // Example: 400 points at scale 2 gives 200 pixels.
    return MappedImage::transparent({std::max(1, int(std::ceil(points.width() * share))),
        std::max(1, int(std::ceil(points.height() * share)))});
}

WeatherSkyPainter::Sprite WeatherSkyPainter::deviceSprite(QSizeF points, QPointF origin) const
{
    QImage image = deviceImage(points);
    // The size in points is worked back from the rounded pixels, so the sprite maps pixel for
    // pixel: 201 pixels at scale 2 are 100.5 points.
    const QSizeF size(image.width() / m_scale, image.height() / m_scale);
    return {std::move(image), origin, size};
}

WeatherSkyPainter::Sprite WeatherSkyPainter::softSprite(QSizeF points, QPointF origin) const
{
    QImage image = softImage(points);
    const double share = m_scale * softShare;
    // Example: 202.3 points at scale 2, with share 0.5, gives ceil(101.15)=102 pixels, drawn back
    // over 204 points.
    const QSizeF size(image.width() / share, image.height() / share);
    return {std::move(image), origin, size};
}

// The tint wash, and under a sun its glow: neither moves.
void WeatherSkyPainter::bakeBackground()
{
    m_background = deviceImage(m_size);
    QPainter painter(&m_background);
    prepared(painter, m_scale);
    const WeatherSky::Tint tint = WeatherSky::tint(m_kind);
    QLinearGradient wash(0, 0, 0, m_size.height());
    wash.setColorAt(0, withAlpha(tint.colour, tint.topOpacity));
    wash.setColorAt(1, withAlpha(tint.colour, tint.bottomOpacity));
    painter.fillRect(QRectF(QPointF(), m_size), wash);
    // Only kinds with a sun layer get the glow; it never moves, so it is baked into the
    // background.
    if (!std::ranges::count(WeatherSky::layers(m_kind), SkyLayer::sun))
        return;
    const double s = WeatherSky::sunStrength(m_kind);
    const QPointF centre = WeatherSky::sunCentre(m_size);
    QRadialGradient glow(centre, WeatherSky::sunReach(m_size));
    // The sun strength scales both alphas, so a weaker sun gives a fainter glow.
    setEvenStops(glow, {rgba(1, 0.86, 0.45, 0.6 * s), rgba(1, 0.6, 0.25, 0.22 * s)});
    painter.fillRect(QRectF(QPointF(), m_size), glow);
}

void WeatherSkyPainter::bakeSun()
{
    const double s = WeatherSky::sunStrength(m_kind);
    // A sprite's origin is the offset from its anchor to its top-left, so this disc is drawn
    // centred on the sun's centre.
    m_sunDisc = deviceSprite({360, 360}, {-180, -180});
    QPainter disc(&m_sunDisc.image);
    fillRadial(prepared(disc, m_scale), {180, 180}, 180,
        {rgba(1, 1, 1, s), rgba(1, 0.88, 0.4, 0.85 * s), rgba(1, 0.7, 0.3, 0.25 * s)});
    // One sprite per flare circle, in the order of flareCircles, which drawFlare follows by index.
    for (const WeatherSky::FlareCircle &circle : WeatherSky::flareCircles()) {
        const double r = circle.radius;
        Sprite sprite = deviceSprite({2 * r, 2 * r}, {-r, -r});
        QPainter painter(&sprite.image);
        fillRadial(prepared(painter, m_scale), {r, r}, r, {withAlpha(circle.colour, circle.opacity)});
        m_flare.push_back(std::move(sprite));
    }
}

void WeatherSkyPainter::bakeMoon()
{
    // The halo fills the 520-point sprite. The disc and three translucent grey circles are drawn
    // over it near its centre.
    m_moon = deviceSprite({520, 520}, {-260, -260});
    QPainter painter(&m_moon.image);
    prepared(painter, m_scale);
    const QPointF m(260, 260);
    fillRadial(painter, m, 260, {rgba(0.75, 0.82, 1, 0.4)});
    QRadialGradient disc(m - QPointF(16.8, 16.8), 84);
    disc.setColorAt(0, rgba(1, 1, 0.95, 1));
    disc.setColorAt(1, rgba(0.82, 0.84, 0.86, 1));
    painter.setBrush(disc);
    painter.drawEllipse(m, 56, 56);
    painter.setBrush(rgba(0.6, 0.6, 0.6, 0.35));
    painter.drawEllipse(m + QPointF(14, -5.6), 8.96, 8.96);
    painter.drawEllipse(m + QPointF(-11.2, 16.8), 6.16, 6.16);
    painter.drawEllipse(m + QPointF(2.8, 25.2), 4.48, 4.48);
}

// Each cloud keeps its width for ever, so its shape, gradient and shadow are
// one image that only drifts.
void WeatherSkyPainter::bakeClouds()
{
    for (SkyLayer layer : WeatherSky::layers(m_kind)) {
        // Only layers from farClouds to darkCloudBank are baked, which relies on the enum keeping
        // the cloud layers together in that order.
        if (layer < SkyLayer::farClouds || layer > SkyLayer::darkCloudBank)
            continue;
        const WeatherSky::CloudStyle style = WeatherSky::cloudStyle(m_kind, layer);
        std::vector<Sprite> &sprites = m_clouds[layer];
        for (int i = 0; i < style.count; ++i) {
            const double width = WeatherSky::cloudWidth(layer, i);
            const double rise = 0.42 * width;
            // The circles reach 0.06 of the width below the base line.
            const QSizeF area(
                width + 2 * cloudMargin, rise + 0.06 * width + 2 * cloudMargin + cloudShadowDrop);
            const QPainterPath shape = WeatherSky::cloudShape(cloudMargin, cloudMargin + rise, width);
            // The shadow is drawn at soft resolution, dropped by cloudShadowDrop, and then
            // blurred.
            QImage shadow = softImage(area);
            {
                QPainter painter(&shadow);
                prepared(painter, m_scale * softShare)
                    .fillPath(shape.translated(0, cloudShadowDrop),
                        QColor::fromRgbF(0, 0, 0, float(style.shadowOpacity * style.opacity)));
            }
            // A radius of 26 points is sigma 13 points; at scale 2 that is 13×2×0.25=6.5 soft
            // pixels.
            SoftBlur::blur(shadow, 26 * sigmaPerRadius * m_scale * softShare);
            // The anchor falls on sprite point (cloudMargin, cloudMargin + rise), the point passed
            // to cloudShape.
            Sprite sprite = deviceSprite(area, {-cloudMargin, -cloudMargin - rise});
            QPainter painter(&sprite.image);
            // The small shadow image is stretched over the whole area, under the cloud's fill.
            prepared(painter, m_scale).drawImage(QRectF(QPointF(), area), shadow);
            // The fill goes from the top colour to the bottom colour over the cloud's rise.
            QLinearGradient fill(0, cloudMargin, 0, cloudMargin + rise);
            fill.setColorAt(0, withAlpha(style.top, style.opacity));
            fill.setColorAt(1, withAlpha(style.bottom, style.opacity));
            painter.fillPath(shape, fill);
            sprites.push_back(std::move(sprite));
        }
    }
}

// Shadow, then the whole band blurred: soft enough to keep at low resolution.
void WeatherSkyPainter::bakeFog()
{
    for (int i = 0; i < WeatherSky::fogBandCount; ++i) {
        const double height = WeatherSky::fogBandHeight(i, m_size.height());
        // Each band is 1.7 times the sky's width, and its height comes from fogBandHeight.
        const QRectF band(fogMargin, fogMargin, 1.7 * m_size.width(), height);
        Sprite sprite
            = softSprite(band.size() + QSizeF(2 * fogMargin, 2 * fogMargin + 18), {-fogMargin, -fogMargin});
        QImage &image = sprite.image;
        {
            QPainter painter(&image);
            prepared(painter, m_scale * softShare).setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.18f));
            // Half the height as the corner radius gives the band round ends.
            painter.drawRoundedRect(band.translated(0, 18), height / 2, height / 2);
        }
        SoftBlur::blur(image, 30 * sigmaPerRadius * m_scale * softShare);
        {
            QPainter painter(&image);
            prepared(painter, m_scale * softShare).setPen(Qt::NoPen);
            painter.setBrush(WeatherSky::fogBandColour(i));
            painter.drawRoundedRect(band, height / 2, height / 2);
        }
        // The second blur softens the band and its already blurred shadow together.
        SoftBlur::blur(image, 36 * sigmaPerRadius * m_scale * softShare);
        m_fogBands.push_back(std::move(sprite));
    }
}

// A streak keeps its length and slant for ever; only where it falls changes.
void WeatherSkyPainter::bakeRain()
{
    // The frame at time 0 gives each streak's length and slant; drawRain later pairs sprite i with
    // line i of each frame.
    const SkyFrame still = WeatherSky::frame(m_kind, m_size, 0);
    for (const SkyStreaks *group : {&still.farRain, &still.nearRain}) {
        std::vector<Sprite> &sprites = group == &still.farRain ? m_farStreaks : m_nearStreaks;
        // One point beyond the pen width leaves room for the round caps.
        const double margin = group->width + 1;
        for (const QLineF &streak : group->lines) {
            // Each streak is moved so that p1 sits at (margin, margin), which the sprite's origin
            // maps back onto the anchor.
            const QLineF local(
                QPointF(margin, margin), QPointF(margin, margin) + (streak.p2() - streak.p1()));
            Sprite sprite = deviceSprite({local.x2() + margin, local.y2() + margin}, {-margin, -margin});
            QPainter painter(&sprite.image);
            prepared(painter, m_scale)
                .setPen(
                    QPen(withAlpha(Qt::white, group->opacity), group->width, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(local);
            sprites.push_back(std::move(sprite));
        }
    }
}

void WeatherSkyPainter::bakeFlakes()
{
    constexpr double margin = 10;
    for (bool near : {false, true}) {
        const WeatherSky::FlakeLayer layer = WeatherSky::flakeLayer(near);
        std::vector<Sprite> &sprites = near ? m_nearFlakes : m_farFlakes;
        // Flake sizes come from the snow frame at time 0, whatever m_kind is.
        const SkyFrame still = WeatherSky::frame(WeatherKind::snow, m_size, 0);
        for (const SkyDot &flake : near ? still.nearFlakes : still.farFlakes) {
            // Example: a radius of 3 gives an extent of 13 and a 26-point sprite.
            const double extent = flake.radius + margin;
            Sprite sprite = deviceSprite({2 * extent, 2 * extent}, {-extent, -extent});
            {
                QPainter painter(&sprite.image);
                prepared(painter, m_scale).setPen(Qt::NoPen);
                painter.setBrush(QColor::fromRgbF(0, 0, 0, float(0.18 * flake.opacity)));
                // The shadow is drawn one point lower than the flake.
                painter.drawEllipse(QPointF(extent, extent + 1), flake.radius, flake.radius);
            }
            // The shadow blur combines 3 points with the layer's blur: a blur of 4 gives hypot 5,
            // sigma 2.5 points, 5 pixels at scale 2.
            SoftBlur::blur(sprite.image, std::hypot(3, layer.blur) * sigmaPerRadius * m_scale);
            // This image is as big as the sprite, so the body lines up over the shadow when drawn
            // at 0,0.
            QImage body = deviceImage(sprite.size);
            {
                QPainter painter(&body);
                prepared(painter, m_scale).setPen(Qt::NoPen);
                painter.setBrush(QColor::fromRgbF(1, 1, 1, float(flake.opacity)));
                painter.drawEllipse(QPointF(extent, extent), flake.radius, flake.radius);
            }
            SoftBlur::blur(body, layer.blur * sigmaPerRadius * m_scale);
            QPainter(&sprite.image).drawImage(0, 0, body);
            sprites.push_back(std::move(sprite));
        }
    }
}

void WeatherSkyPainter::bakeBolts()
{
    constexpr double margin = 32;
    for (int i = 0; i < WeatherSky::strikeCount; ++i) {
        const QPolygonF bolt = WeatherSky::bolt(i, m_size);
        // The bounds are in sky coordinates, so the glow sprite's origin is its place in the sky.
        const QRectF bounds = bolt.boundingRect().adjusted(-margin, -margin, margin, margin);
        Sprite sprite = softSprite(bounds.size(), bounds.topLeft());
        {
            QPainter painter(&sprite.image);
            prepared(painter, m_scale * softShare)
                .setPen(QPen(rgba(0.75, 0.8, 1, 0.8), 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(bolt.translated(-bounds.topLeft()));
        }
        SoftBlur::blur(sprite.image, 10 * sigmaPerRadius * m_scale * softShare);
        // Stored by strike index, which the frame's strikes use to find their glow.
        m_boltGlows[std::size_t(i)] = std::move(sprite);
    }
}

void WeatherSkyPainter::paint(QPainter &painter, const SkyFrame &frame)
{
    painter.save();
    // Scale 1 keeps the caller's transform; save and restore hand the painter back as it came.
    prepared(painter);
    painter.setPen(Qt::NoPen);
    // The first layer covers everything: copied, not blended.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(QPointF(), m_size), m_background);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The frame's layer order decides what is drawn over what.
    for (SkyLayer layer : frame.layers)
        drawLayer(painter, frame, layer);
    painter.restore();
}

void WeatherSkyPainter::drawLayer(QPainter &painter, const SkyFrame &frame, SkyLayer layer)
{
    switch (layer) {
    case SkyLayer::sun:
        // The rays go first, so the disc sits on top of them.
        drawRays(painter, frame);
        drawSprite(painter, m_sunDisc, WeatherSky::sunCentre(m_size));
        break;
    case SkyLayer::lensFlare:
        drawFlare(painter, frame);
        break;
    case SkyLayer::lightMotes:
        drawDots(painter, frame.motes, rgba(1, 0.95, 0.8, 0.45));
        break;
    case SkyLayer::stars:
        drawDots(painter, frame.stars, Qt::white);
        break;
    case SkyLayer::shootingStar:
        drawShootingStar(painter, frame);
        break;
    case SkyLayer::moon:
        drawSprite(painter, m_moon, WeatherSky::moonCentre(m_size));
        break;
    case SkyLayer::farClouds:
    case SkyLayer::nearClouds:
    case SkyLayer::lightCloudBank:
    case SkyLayer::darkCloudBank:
        drawClouds(painter, frame, layer);
        break;
    case SkyLayer::fogBands:
        drawFog(painter, frame);
        break;
    case SkyLayer::rain:
        drawRain(painter, frame);
        break;
    case SkyLayer::splashes:
        drawSplashes(painter, frame);
        break;
    case SkyLayer::snow:
        drawSnow(painter, frame);
        break;
    case SkyLayer::lightning:
        drawLightning(painter, frame);
        break;
    }
}

// On whole device pixels, so the image is copied rather than resampled.
void WeatherSkyPainter::drawSprite(QPainter &painter, const Sprite &sprite, QPointF anchor) const
{
    // Example: at.x 10.3 at scale 2 rounds 20.6 to 21, so the sprite is drawn at 10.5 points.
    const double scale = deviceScale(painter);
    const QPointF at = anchor + sprite.origin;
    painter.drawImage(
        QRectF(QPointF(std::round(at.x() * scale) / scale, std::round(at.y() * scale) / scale), sprite.size),
        sprite.image);
}

void WeatherSkyPainter::drawSoft(QPainter &painter, const QImage &image, QPainter::CompositionMode mode) const
{
    painter.save();
    painter.setCompositionMode(mode);
    // The soft image covers the whole sky and is stretched up from soft resolution.
    painter.drawImage(QRectF(QPointF(), m_size), image);
    painter.restore();
}

// Additive light: the fan is drawn soft and added with CompositionMode_Plus.
void WeatherSkyPainter::drawRays(QPainter &painter, const SkyFrame &frame)
{
    // The soft layer is shared, so it is cleared on every frame before drawing.
    m_softLayer.fill(Qt::transparent);
    {
        QPainter soft(&m_softLayer);
        prepared(soft, m_scale * softShare).setPen(Qt::NoPen);
        soft.setBrush(rgba(1, 0.9, 0.6, frame.rayOpacity));
        for (int i = 0; i < WeatherSky::rayCount; ++i)
            soft.drawPolygon(WeatherSky::ray(m_size, i, frame.rayAngle));
    }
    // Plus adds the rays' light to the sky beneath instead of covering it.
    drawSoft(painter, m_softLayer, QPainter::CompositionMode_Plus);
}

void WeatherSkyPainter::drawFlare(QPainter &painter, const SkyFrame &frame) const
{
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    // The frame's flicker scales every flare circle at once.
    painter.setOpacity(frame.flareFlicker);
    const QLineF line = WeatherSky::flareLine(m_size);
    const std::vector<WeatherSky::FlareCircle> circles = WeatherSky::flareCircles();
    for (std::size_t i = 0; i < circles.size(); ++i)
        drawSprite(painter, m_flare[i], line.pointAt(circles[i].position));
    painter.restore();
}

void WeatherSkyPainter::drawDots(
    QPainter &painter, const std::vector<SkyDot> &dots, const QColor &colour) const
{
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const SkyDot &dot : dots) {
        // The dot's opacity multiplies the colour's own alpha: a mote at 0.5 gets 0.45×0.5=0.225.
        painter.setBrush(withAlpha(colour, colour.alphaF() * dot.opacity));
        painter.drawEllipse(dot.centre, dot.radius, dot.radius);
    }
    painter.restore();
}

void WeatherSkyPainter::drawShootingStar(QPainter &painter, const SkyFrame &frame) const
{
    if (!frame.shootingStar)
        return;
    const QLineF line = *frame.shootingStar;
    QLinearGradient gradient(line.p1(), line.p2());
    // The trail fades from clear at p1 to the frame's opacity at p2.
    gradient.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0));
    gradient.setColorAt(1, withAlpha(Qt::white, frame.shootingStarOpacity));
    painter.setPen(QPen(QBrush(gradient), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    painter.drawLine(line);
    // Puts back the no-pen state that paint set up.
    painter.setPen(Qt::NoPen);
}

void WeatherSkyPainter::drawClouds(QPainter &painter, const SkyFrame &frame, SkyLayer layer) const
{
    const auto found = m_clouds.find(layer);
    // A layer with no baked sprites draws nothing.
    if (found == m_clouds.end())
        return;
    for (const SkyCloud &cloud : frame.clouds) {
        if (cloud.layer == layer)
            drawSprite(painter, found->second[std::size_t(cloud.index)], {cloud.x, cloud.y});
    }
}

void WeatherSkyPainter::drawFog(QPainter &painter, const SkyFrame &frame)
{
    m_softLayer.fill(Qt::transparent);
    {
        QPainter soft(&m_softLayer);
        prepared(soft, m_scale * softShare);
        // Bounded by both counts, so a frame with more bands than were baked draws only the baked
        // ones.
        for (std::size_t i = 0; i < frame.fogBands.size() && i < m_fogBands.size(); ++i)
            drawSprite(soft, m_fogBands[i], frame.fogBands[i].topLeft());
    }
    drawSoft(painter, m_softLayer, QPainter::CompositionMode_SourceOver);
}

void WeatherSkyPainter::drawRain(QPainter &painter, const SkyFrame &frame) const
{
    for (std::size_t i = 0; i < frame.farRain.lines.size() && i < m_farStreaks.size(); ++i)
        drawSprite(painter, m_farStreaks[i], frame.farRain.lines[i].p1());
    for (std::size_t i = 0; i < frame.nearRain.lines.size() && i < m_nearStreaks.size(); ++i)
        drawSprite(painter, m_nearStreaks[i], frame.nearRain.lines[i].p1());
}

void WeatherSkyPainter::drawSplashes(QPainter &painter, const SkyFrame &frame) const
{
    painter.setBrush(Qt::NoBrush);
    for (const SkyRing &ring : frame.splashes) {
        painter.setPen(QPen(withAlpha(Qt::white, ring.opacity), 1.4));
        painter.drawEllipse(ring.ellipse);
    }
    painter.setPen(Qt::NoPen);
}

void WeatherSkyPainter::drawSnow(QPainter &painter, const SkyFrame &frame) const
{
    for (const SkyDot &flake : frame.farFlakes)
        drawSprite(painter, m_farFlakes[std::size_t(flake.index)], flake.centre);
    for (const SkyDot &flake : frame.nearFlakes)
        drawSprite(painter, m_nearFlakes[std::size_t(flake.index)], flake.centre);
}

void WeatherSkyPainter::drawLightning(QPainter &painter, const SkyFrame &frame) const
{
    for (const SkyStrike &strike : frame.strikes) {
        // The whole sky is washed white at half the strike's intensity: 0.8 gives alpha 0.4.
        painter.fillRect(QRectF(QPointF(), m_size), withAlpha(Qt::white, 0.5 * strike.intensity));
        const Sprite &glow = m_boltGlows[std::size_t(strike.index)];
        painter.save();
        painter.setOpacity(strike.intensity);
        // The glow is drawn at its own origin without snapping, stretched up from soft resolution.
        painter.drawImage(QRectF(glow.origin, glow.size), glow.image);
        painter.restore();
        painter.setPen(
            QPen(withAlpha(Qt::white, strike.intensity), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A thin, solid 3.5-point bolt goes on top of its glow.
        painter.drawPolyline(WeatherSky::bolt(strike.index, m_size));
        painter.setPen(Qt::NoPen);
    }
}
