/*
 * Checks the weather sky scene as a pure function of kind, size and time. WeatherSky::frame builds
 * a SkyFrame whose layer list and element counts depend on the kind. The tests pin those counts,
 * the tints, replay at equal times, the shooting star and lightning schedules, bolt shapes and the
 * cloud outline. Helpers in the anonymous namespace tally a frame into Counts and check each
 * element against the band its motion wraps within. The last tests cover WeatherEffectTimeline,
 * the fade and card scale over the three-second run that the frame tests sample from 0 to 3 s.
 */
#include "features/home/WeatherSkyScene.h"
#include "features/home/WeatherEffectTimeline.h"

#include <QTest>

namespace {

// Default screen size. The shooting star and bolt tests hard-code 1920 and 1080 to match it.
const QSizeF fullHd(1920, 1080);

using Layers = std::vector<SkyLayer>;

// How many of each moving element a kind's frame holds.
struct Counts {
    // countsOf fills these fields by position, so their order matters. Data rows name only the
    // nonzero fields, so every other count is expected to be zero.
    std::size_t motes = 0, stars = 0, farClouds = 0, nearClouds = 0, banks = 0, fogBands = 0, farRain = 0,
                nearRain = 0, splashes = 0, farFlakes = 0, nearFlakes = 0;
    // Defaulted equality compares all eleven fields, so one QVERIFY2 checks a whole frame, with
    // describe supplying the failure message.
    friend bool operator==(const Counts &, const Counts &) = default;
};

// Turns a Counts into readable failure text, joining far and near pairs with "+", as in "3+4
// clouds" for partly cloudy.
QByteArray describe(const Counts &c)
{
    return QByteArray::number(c.motes) + " motes, " + QByteArray::number(c.stars) + " stars, "
        + QByteArray::number(c.farClouds) + "+" + QByteArray::number(c.nearClouds) + " clouds, "
        + QByteArray::number(c.banks) + " bank clouds, " + QByteArray::number(c.fogBands) + " bands, "
        + QByteArray::number(c.farRain) + "+" + QByteArray::number(c.nearRain) + " streaks, "
        + QByteArray::number(c.splashes) + " splashes, " + QByteArray::number(c.farFlakes) + "+"
        + QByteArray::number(c.nearFlakes) + " flakes";
}

Counts countsOf(const SkyFrame &frame)
{
    // Aggregate initialisation follows field order, so the three zeros are the cloud tallies that
    // the loop below fills.
    Counts c {frame.motes.size(), frame.stars.size(), 0, 0, 0, frame.fogBands.size(),
        frame.farRain.lines.size(), frame.nearRain.lines.size(), frame.splashes.size(),
        frame.farFlakes.size(), frame.nearFlakes.size()};
    for (const SkyCloud &cloud : frame.clouds) {
        // A cloud on any layer other than farClouds or nearClouds counts as a bank cloud, which is
        // where drizzle's nine light-bank clouds land.
        if (cloud.layer == SkyLayer::farClouds)
            ++c.farClouds;
        else if (cloud.layer == SkyLayer::nearClouds)
            ++c.nearClouds;
        else
            ++c.banks;
    }
    return c;
}

// All nine kinds, used to generate data rows and to run the replay check over every kind.
const QList<WeatherKind> allKinds {WeatherKind::clearDay, WeatherKind::clearNight, WeatherKind::partlyCloudy,
    WeatherKind::cloudy, WeatherKind::fog, WeatherKind::drizzle, WeatherKind::rain, WeatherKind::snow,
    WeatherKind::thunderstorm};

bool within(QPointF p, double left, double top, double right, double bottom)
{
    // Inclusive on all four edges.
    return p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom;
}

// Every element a frame places lies inside the band its motion wraps within.
QByteArray outOfBounds(const SkyFrame &frame, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    // Motes may sit up to 16 past either side and 40 above the top. The right and bottom limits
    // grow by the dot's diameter.
    for (const SkyDot &mote : frame.motes) {
        if (!within(mote.centre, -16, -40, w + 16 + 2 * mote.radius, h + 2 * mote.radius))
            return "mote " + QByteArray::number(mote.index);
    }
    for (const SkyDot &star : frame.stars) {
        // Stars stay in the top 80 % of the height, for example within 864 + 2·radius at 1080
        // high.
        if (!within(star.centre, 0, 0, w + 2 * star.radius, 0.8 * h + 2 * star.radius))
            return "star " + QByteArray::number(star.index);
    }
    for (const SkyCloud &cloud : frame.clouds) {
        // A cloud may lie up to its own width off either side and 0.22 h above the top (237.6 at
        // 1080). The right limit is exclusive.
        if (cloud.x < -cloud.width || cloud.x >= w + cloud.width || cloud.y < -0.22 * h || cloud.y > h)
            return "cloud " + QByteArray::number(cloud.index);
    }
    for (const QRectF &band : frame.fogBands) {
        // The 1e-9 slack lets a band's left edge pass when floating arithmetic puts it exactly on
        // -0.67 w or -0.03 w.
        if (band.left() < -0.67 * w - 1e-9 || band.left() > -0.03 * w + 1e-9 || band.top() < 0
            || band.top() > h)
            return "fog band";
    }
    for (const SkyStreaks *group : {&frame.farRain, &frame.nearRain}) {
        // Only y1, x1 and x2 are checked. At 1920 x 1080, x1 may go down to -260 - 9.92 = -269.92
        // and x2 up to 1980 + 182.72 = 2162.72.
        for (const QLineF &streak : group->lines) {
            // Slanted 0.16 sideways per point down, from 260 left of the screen to 60 right of it.
            if (streak.y1() < -62 || streak.y1() >= h || streak.x1() < -260 - 0.16 * 62
                || streak.x2() > w + 60 + 0.16 * (h + 62))
                return "rain streak";
        }
    }
    for (const SkyRing &ring : frame.splashes) {
        // Splash centres must lie in a strip from 90 to 12 above the bottom edge, with one point
        // of slack each way. A ring's opacity must not be negative.
        if (!within(ring.ellipse.center(), -20, h - 90 - 1, w + 20, h - 12 + 1) || ring.opacity < 0)
            return "splash";
    }
    for (const std::vector<SkyDot> *flakes : {&frame.farFlakes, &frame.nearFlakes}) {
        for (const SkyDot &flake : *flakes) {
            // Flakes may drift 40 past either side and 15 past the top or bottom.
            if (!within(flake.centre, -40, -15, w + 40, h + 15))
                return "flake " + QByteArray::number(flake.index);
        }
    }
    // An empty array means no fault; the test reads isEmpty as a pass.
    return {};
}

}

class WeatherSkySceneTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pins the exact layer order and counts for one kind. For example, rain expects 9
    // bank clouds, 180 far and 120 near streaks and 45 splashes, with every other count zero.
    void eachKindBuildsItsLayers_data()
    {
        using L = SkyLayer;
        QTest::addColumn<WeatherKind>("kind");
        QTest::addColumn<Layers>("layers");
        QTest::addColumn<Counts>("counts");
        QTest::newRow("clear day") << WeatherKind::clearDay << Layers {L::sun, L::lensFlare, L::lightMotes}
                                   << Counts {.motes = 50};
        QTest::newRow("clear night") << WeatherKind::clearNight << Layers {L::stars, L::shootingStar, L::moon}
                                     << Counts {.stars = 170};
        QTest::newRow("partly cloudy")
            << WeatherKind::partlyCloudy << Layers {L::sun, L::farClouds, L::nearClouds}
            << Counts {.farClouds = 3, .nearClouds = 4};
        QTest::newRow("cloudy") << WeatherKind::cloudy << Layers {L::farClouds, L::nearClouds}
                                << Counts {.farClouds = 6, .nearClouds = 7};
        QTest::newRow("fog") << WeatherKind::fog << Layers {L::fogBands} << Counts {.fogBands = 9};
        QTest::newRow("drizzle") << WeatherKind::drizzle << Layers {L::lightCloudBank, L::rain}
                                 << Counts {.banks = 9, .farRain = 110, .nearRain = 50};
        QTest::newRow("rain") << WeatherKind::rain << Layers {L::lightCloudBank, L::rain, L::splashes}
                              << Counts {.banks = 9, .farRain = 180, .nearRain = 120, .splashes = 45};
        QTest::newRow("snow") << WeatherKind::snow << Layers {L::snow}
                              << Counts {.farFlakes = 160, .nearFlakes = 70};
        QTest::newRow("thunderstorm")
            << WeatherKind::thunderstorm << Layers {L::darkCloudBank, L::rain, L::splashes, L::lightning}
            << Counts {.banks = 9, .farRain = 200, .nearRain = 150, .splashes = 55};
    }

    void eachKindBuildsItsLayers()
    {
        QFETCH(WeatherKind, kind);
        QFETCH(Layers, layers);
        QFETCH(Counts, counts);
        // Samples three times across the run, including 2.99 just before the 3 s end, so layers
        // and counts must not change as the scene moves.
        for (double t : {0.0, 1.0, 2.99}) {
            const SkyFrame frame = WeatherSky::frame(kind, fullHd, t);
            QVERIFY(frame.layers == layers);
            QVERIFY2(countsOf(frame) == counts, describe(countsOf(frame)));
        }
    }

    // Strengths are read from the frame at t = 0. The tint is asked for directly and needs no size
    // or time.
    void tintsAndStrengthsFollowTheKind()
    {
        const WeatherSky::Tint night = WeatherSky::tint(WeatherKind::clearNight);
        QCOMPARE(night.colour, QColor::fromRgbF(0.02f, 0.04f, 0.16f));
        QCOMPARE(night.topOpacity, 0.7);
        QCOMPARE(night.bottomOpacity, 0.3);
        QCOMPARE(WeatherSky::frame(WeatherKind::partlyCloudy, fullHd, 0).sunStrength, 0.75);
        QCOMPARE(WeatherSky::frame(WeatherKind::clearDay, fullHd, 0).sunStrength, 1.0);
        QCOMPARE(WeatherSky::frame(WeatherKind::rain, fullHd, 0).farRain.opacity, 0.3);
        QCOMPARE(WeatherSky::frame(WeatherKind::thunderstorm, fullHd, 0).nearRain.opacity, 0.69);
        QCOMPARE(WeatherSky::frame(WeatherKind::drizzle, fullHd, 0).nearRain.width, 2.0);
    }

    void everyElementStaysInBoundsOverARun_data()
    {
        QTest::addColumn<WeatherKind>("kind");
        QTest::addColumn<QSizeF>("size");
        for (WeatherKind kind : allKinds) {
            // Appending the kind's integer value to its label keeps each row name distinct even if
            // two labels match. Each kind runs at 1920x1080 and at 1280x1024.
            QTest::addRow("%s 1920x1080", qPrintable(WeatherKinds::label(kind) + QString::number(int(kind))))
                << kind << fullHd;
            QTest::addRow("%s 1280x1024", qPrintable(WeatherKinds::label(kind) + QString::number(int(kind))))
                << kind << QSizeF(1280, 1024);
        }
    }

    void everyElementStaysInBoundsOverARun()
    {
        QFETCH(WeatherKind, kind);
        QFETCH(QSizeF, size);
        // 181 steps of 1/60 s cover 0 to 3 s inclusive. The first fault found is reported together
        // with its time.
        for (int step = 0; step <= 180; ++step) {
            const double t = step / 60.0;
            const QByteArray fault = outOfBounds(WeatherSky::frame(kind, size, t), size);
            QVERIFY2(fault.isEmpty(), fault + " at t = " + QByteArray::number(t));
        }
    }

    void theSameTimeGivesTheSameFrame()
    {
        for (WeatherKind kind : allKinds) {
            // The same kind, size and time must give identical elements, so frame keeps no hidden
            // state or randomness between calls. The frame at 1.25 only checks that flakes do
            // move.
            const SkyFrame a = WeatherSky::frame(kind, fullHd, 1.234);
            const SkyFrame b = WeatherSky::frame(kind, fullHd, 1.234);
            const SkyFrame later = WeatherSky::frame(kind, fullHd, 1.25);
            QCOMPARE(countsOf(a), countsOf(b));
            QCOMPARE(a.farRain.lines, b.farRain.lines);
            QCOMPARE(a.nearRain.lines, b.nearRain.lines);
            QCOMPARE(a.fogBands, b.fogBands);
            QCOMPARE(a.rayAngle, b.rayAngle);
            // Indexing b and later by a's sizes relies on the counts check above, because QCOMPARE
            // returns from the test on failure.
            for (std::size_t i = 0; i < a.clouds.size(); ++i)
                QCOMPARE(a.clouds[i].x, b.clouds[i].x);
            for (std::size_t i = 0; i < a.farFlakes.size(); ++i) {
                QCOMPARE(a.farFlakes[i].centre, b.farFlakes[i].centre);
                QVERIFY(a.farFlakes[i].centre != later.farFlakes[i].centre);
            }
            for (std::size_t i = 0; i < a.stars.size(); ++i)
                QCOMPARE(a.stars[i].opacity, b.stars[i].opacity);
        }
    }

    void theShootingStarCrossesFromOnePointFourToTwoPointThree_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<double>("opacity");
        // At exactly 1.4 the star is not yet shown, and at 2.31 it is gone. At the midpoint 1.85
        // its opacity is expected to be 0.7.
        QTest::newRow("before") << 1.4 << false << 0.0;
        QTest::newRow("half way") << 1.85 << true << 0.7;
        QTest::newRow("after the end") << 2.31 << false << 0.0;
    }

    void theShootingStarCrossesFromOnePointFourToTwoPointThree()
    {
        QFETCH(double, t);
        QFETCH(bool, shown);
        QFETCH(double, opacity);
        const SkyFrame frame = WeatherSky::frame(WeatherKind::clearNight, fullHd, t);
        QCOMPARE(frame.shootingStar.has_value(), shown);
        if (!shown)
            return;
        QVERIFY(qAbs(frame.shootingStarOpacity - opacity) < 1e-9);
        // Halfway, the head is half of the 0.4 w by 0.24 h run from (0.2 w, 0.08 h). At full HD
        // that is (384 + 384, 86.4 + 129.6) = (768, 216).
        const QPointF head(0.2 * 1920 + 0.5 * 0.4 * 1920, 0.08 * 1080 + 0.5 * 0.24 * 1080);
        QVERIFY(QLineF(frame.shootingStar->p2(), head).length() < 1e-6);
        // The tail trails the head by (0.1 w, 0.06 h) = (192, 64.8), so it sits at (576, 151.2).
        QVERIFY(QLineF(frame.shootingStar->p1(), head - QPointF(0.1 * 1920, 0.06 * 1080)).length() < 1e-6);
    }

    void lightningStrikesFlickerAndFade_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<int>("strike");
        QTest::addColumn<double>("intensity");
        // The rows imply the first strike starts at 0.5 s and lasts 0.4 s, fading as 1 -
        // elapsed/0.4, with dim spells scaled by 0.35. For example, 0.585 s is 0.085 s in, giving
        // 0.35 × 0.7875 = 0.275625.
        QTest::newRow("none before the first") << 0.49 << -1 << 0.0;
        QTest::newRow("first, bright") << 0.57 << 0 << (1 - 0.07 / 0.4);
        QTest::newRow("first, dim from 0.08") << 0.585 << 0 << 0.35 * (1 - 0.085 / 0.4);
        QTest::newRow("first, dim at 0.14") << 0.64 << 0 << 0.35 * (1 - 0.14 / 0.4);
        QTest::newRow("first, bright again") << 0.65 << 0 << (1 - 0.15 / 0.4);
        QTest::newRow("first, dim to the end") << 0.725 << 0 << 0.35 * (1 - 0.225 / 0.4);
        QTest::newRow("gone after 0.4 s") << 0.9 << -1 << 0.0;
        // The second strike is expected at full intensity at 1.2 s, its first instant. At 1.85 s
        // the third strike is 0.05 s in.
        QTest::newRow("second") << 1.2 << 1 << 1.0;
        QTest::newRow("third") << 1.85 << 2 << (1 - 0.05 / 0.4);
    }

    void lightningStrikesFlickerAndFade()
    {
        QFETCH(double, t);
        QFETCH(int, strike);
        QFETCH(double, intensity);
        const SkyFrame frame = WeatherSky::frame(WeatherKind::thunderstorm, fullHd, t);
        if (strike < 0) {
            // Between strikes the list is empty; during a strike exactly one entry is reported,
            // with its index.
            QVERIFY(frame.strikes.empty());
            return;
        }
        QCOMPARE(frame.strikes.size(), std::size_t(1));
        QCOMPARE(frame.strikes.front().index, strike);
        QVERIFY2(qAbs(frame.strikes.front().intensity - intensity) < 1e-6,
            QByteArray::number(frame.strikes.front().intensity));
    }

    void eachBoltIsAFixedZigZagDownToTwoThirds()
    {
        // strikeCount must not exceed three, the size of the table of expected start fractions
        // indexed below.
        for (int strike = 0; strike < WeatherSky::strikeCount; ++strike) {
            const QPolygonF bolt = WeatherSky::bolt(strike, fullHd);
            // Each bolt has 11 points. It starts on the top edge and ends at 0.65 h (702 at 1080),
            // no step moves more than 70 sideways, and the same strike gives the same polygon
            // twice.
            QCOMPARE(bolt.size(), 11);
            QCOMPARE(bolt.front(), QPointF(std::array {0.64, 0.28, 0.5}[std::size_t(strike)] * 1920, 0));
            QVERIFY(qAbs(bolt.back().y() - 0.65 * 1080) < 1e-9);
            for (int k = 1; k < bolt.size(); ++k)
                QVERIFY(qAbs(bolt[k].x() - bolt[k - 1].x()) <= 70);
            QCOMPARE(WeatherSky::bolt(strike, fullHd), bolt);
        }
    }

    void theCloudShapeFillsWhereCirclesAndBarOverlap()
    {
        // With arguments 100, 300 and 500, points below x 300 at y 280 and 320 are inside while y
        // 340 is not, and (105, 150) near the left is outside. (300, 213.75) is 0.4 of 500 across
        // and 0.75 × 0.23 × 500 = 86.25 above 300.
        const QPainterPath cloud = WeatherSky::cloudShape(100, 300, 500);
        QVERIFY(cloud.contains(QPointF(300, 280)));
        QVERIFY(cloud.contains(QPointF(100 + 0.4 * 500, 300 - 0.75 * 0.23 * 500)));
        QVERIFY(!cloud.contains(QPointF(105, 300 - 0.3 * 500)));
        QVERIFY(cloud.contains(QPointF(300, 320)));
        QVERIFY(!cloud.contains(QPointF(300, 340)));
    }

    void theEffectFadesAndTheCardPopsIn_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("scale");
        // Opacity reaches 0.5 at 0.2 s and 1 at 0.4 s, then falls from 2.3 s to 0 at 3 s. Times
        // before 0 read as the start. A scale of -1 marks rows where the card scale is not
        // checked; otherwise it goes from 0.8 at the start to 1 by 0.55 s.
        QTest::newRow("start") << 0.0 << 0.0 << 0.8;
        QTest::newRow("before the start") << -0.1 << 0.0 << 0.8;
        QTest::newRow("fading in") << 0.2 << 0.5 << -1.0;
        QTest::newRow("fully in") << 0.4 << 1.0 << -1.0;
        QTest::newRow("card settled") << 0.55 << 1.0 << 1.0;
        QTest::newRow("fade-out starts") << 2.3 << 1.0 << 1.0;
        QTest::newRow("end") << 3.0 << 0.0 << 1.0;
    }

    void theEffectFadesAndTheCardPopsIn()
    {
        QFETCH(double, t);
        QFETCH(double, opacity);
        QFETCH(double, scale);
        QVERIFY(qAbs(WeatherEffectTimeline::opacity(t) - opacity) < 1e-9);
        if (scale > 0)
            QVERIFY(qAbs(WeatherEffectTimeline::cardScale(t) - scale) < 1e-9);
    }

    void theCardOvershootsOnItsWayIn()
    {
        double largest = 0;
        // Samples the card scale every 0.01 s up to 0.55 s, where it has settled at 1. The largest
        // sample must overshoot by between 1 % and 3 %.
        for (int step = 0; step <= 55; ++step)
            largest = std::max(largest, WeatherEffectTimeline::cardScale(step / 100.0));
        QVERIFY(largest > 1.01);
        QVERIFY(largest < 1.03);
    }
};

VANTO_TEST_GUILESS_MAIN(WeatherSkySceneTest)
#include "WeatherSkySceneTest.moc"
