/*
 * Draws each weather kind's sky with its painter at a fixed time onto a small image and compares
 * it pixel by pixel with a stored reference PNG. Small rounding differences are allowed, but the
 * test fails when more than 0.5 % of pixels go past the tolerance. Reference files are read from
 * the folder named by VANTO_FIXTURES. On a mismatch the drawn image and a grey difference map are
 * saved for inspection. Further tests check that the same time draws the same picture while
 * another time does not, and that the sky stays translucent.
 */
#include "features/home/WeatherSkyPainter.h"

#include <QDir>
#include <QPainter>
#include <QTest>

namespace {

// A 1280x720 point sky drawn at an eighth of a pixel per point: small
// references, and every element at its true size relative to the screen.
const QSizeF canvas(1280, 720);
// With this scale the 1280 by 720 canvas renders as a 160 by 90 image.
constexpr double scale = 0.125;

QImage render(WeatherKind kind, double t)
{
    // The painter lays out the sky in points at the canvas size, and the painter's scale then maps
    // those points to pixels.
    WeatherSkyPainter sky(kind, canvas, scale);
    QImage image((canvas * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    sky.paint(painter, WeatherSky::frame(kind, canvas, t));
    painter.end();
    // Converted to plain ARGB32, the same format the loaded reference is converted to, so the
    // channels compare directly.
    return image.convertToFormat(QImage::Format_ARGB32);
}

struct Difference {
    // The largest single-channel difference found anywhere, from 0 to 255.
    int largest = 0;
    int overTolerance = 0; // pixels with a channel off by more than rounding and libm
    QImage map;
};

// Out of 255 per channel.
constexpr int tolerance = 6;

Difference compare(const QImage &drawn, const QImage &reference)
{
    Difference d {0, 0, QImage(drawn.size(), QImage::Format_ARGB32)};
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = reference.pixel(x, y);
            // Each pixel's difference is its worst channel, alpha included.
            const int off = std::max({qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))});
            d.largest = std::max(d.largest, off);
            d.overTolerance += off > tolerance;
            // Differences are multiplied by 8, so any of 32 or more shows as white.
            const int shade = std::min(255, off * 8);
            d.map.setPixel(x, y, qRgba(shade, shade, shade, 255));
        }
    }
    return d;
}

QString referencePath(const QString &tag)
{
    return qEnvironmentVariable("VANTO_FIXTURES") + "/weather-sky/" + tag + ".png";
}

// Where the drawn frame and the difference go when a reference does not match.
QString failureFolder()
{
    // Falls back to a folder under the system temporary directory.
    const QString folder = qEnvironmentVariableIsSet("VANTO_RENDER_DIR")
        ? qEnvironmentVariable("VANTO_RENDER_DIR")
        : QDir::tempPath() + "/vanto-weather-sky";
    QDir().mkpath(folder);
    return folder;
}

}

class WeatherSkyPainterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // VANTO_UPDATE_REFERENCES=1 writes the drawn frames as the new references.
    void drawsEachKindAsItsReference_data()
    {
        QTest::addColumn<WeatherKind>("kind");
        QTest::addColumn<double>("t");
        QTest::newRow("clearDay") << WeatherKind::clearDay << 1.0;
        QTest::newRow("clearNight") << WeatherKind::clearNight << 1.8;
        QTest::newRow("partlyCloudy") << WeatherKind::partlyCloudy << 1.0;
        QTest::newRow("cloudy") << WeatherKind::cloudy << 1.0;
        QTest::newRow("fog") << WeatherKind::fog << 1.0;
        QTest::newRow("drizzle") << WeatherKind::drizzle << 1.0;
        QTest::newRow("rain") << WeatherKind::rain << 1.0;
        QTest::newRow("snow") << WeatherKind::snow << 1.0;
        QTest::newRow("thunderstorm") << WeatherKind::thunderstorm << 0.55;
    }

    void drawsEachKindAsItsReference()
    {
        QFETCH(WeatherKind, kind);
        QFETCH(double, t);
        const QImage drawn = render(kind, t);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // In update mode the frame is saved as the reference and the comparison is skipped.
        if (qEnvironmentVariableIsSet("VANTO_UPDATE_REFERENCES")) {
            QVERIFY(drawn.save(referencePath(tag)));
            QSKIP("reference written");
        }
        const QImage reference = QImage(referencePath(tag)).convertToFormat(QImage::Format_ARGB32);
        // A missing reference fails with its path named.
        QVERIFY2(!reference.isNull(), qPrintable(referencePath(tag)));
        QCOMPARE(drawn.size(), reference.size());
        // The limit is width times height over 200, which for the 160 by 90 image is 72 pixels
        // past the tolerance.
        const Difference off = compare(drawn, reference);
        // A few edge pixels may round the other way; a layer drawn otherwise moves many.
        if (off.overTolerance > drawn.width() * drawn.height() / 200) {
            drawn.save(failureFolder() + "/" + tag + "-actual.png");
            off.map.save(failureFolder() + "/" + tag + "-difference.png");
            QFAIL(qPrintable(QString("%1 pixels differ, by up to %2; see %3")
                                 .arg(off.overTolerance)
                                 .arg(off.largest)
                                 .arg(failureFolder())));
        }
    }

    void theSameTimeGivesTheSamePicture()
    {
        for (WeatherKind kind :
            {WeatherKind::clearDay, WeatherKind::fog, WeatherKind::snow, WeatherKind::thunderstorm}) {
            const QImage first = render(kind, 1.23);
            // Drawing the same kind at the same time twice must give identical images, while
            // another time must differ.
            QCOMPARE(render(kind, 1.23), first);
            QVERIFY(render(kind, 2.5) != first);
        }
    }

    // The sky is translucent: what lies below shows through, least so under a storm.
    void leavesTheScreenShowingThrough()
    {
        const QImage clear = render(WeatherKind::clearDay, 1);
        const QImage storm = render(WeatherKind::thunderstorm, 1);
        // A point 4 pixels in from the bottom-left corner.
        const QPoint bottomLeft(4, clear.height() - 4);
        // Clear sky leaves that pixel well short of opaque, and a storm covers it more.
        QVERIFY(qAlpha(clear.pixel(bottomLeft)) < 200);
        QVERIFY(qAlpha(storm.pixel(bottomLeft)) > qAlpha(clear.pixel(bottomLeft)));
    }
};

VANTO_TEST_MAIN(WeatherSkyPainterTest)
#include "WeatherSkyPainterTest.moc"
