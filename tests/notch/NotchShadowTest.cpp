/*
 * Checks the island's drop shadow: which colour, blur radius and vertical offset each theme and
 * open state give, what the blurred image from render() looks like for an outline, and that the
 * nine-patch stretched to any outline size matches a blur made for that exact outline. The
 * reference image comes from blurredOutline, which places one full blur of the outline on a fixed
 * canvas and clears the outline itself. The two images are then compared only by their largest
 * per-pixel alpha gap, with a small tolerance for the stretching.
 */
#include "notch/NotchShadow.h"
#include "notch/NotchShadowNinePatch.h"

#include <QPainter>
#include <QTest>

namespace {

// Both the reference and the nine-patch draw on a canvas of this size, so their pixels line up one
// to one for the comparison.
const QSize shadowPanel(800, 300);

// The shadow as one blurred image of this very outline, with the outline cut
// out: what the nine-patch must look like at every size.
QImage blurredOutline(const NotchShadow &shadow, const NotchShape &shape, const QRectF &frame)
{
    QImage image(shadowPanel, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    // The blurred image is larger than the outline by the margin on every side, so it is placed
    // margin left of and above the frame's corner, then moved down by offsetY; drawing at its
    // device-independent size scales a low-resolution image back up.
    const QImage blurred = shadow.render(shape);
    const double margin = shadow.margin();
    painter.drawImage(
        QRectF(frame.topLeft() + QPointF(-margin, shadow.offsetY - margin), blurred.deviceIndependentSize()),
        blurred);
    // DestinationOut with an opaque fill clears every pixel the outline covers, so the reference
    // is shadow only outside the island, which the nine-patch must match.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.fillPath(shape.path(QRectF(QPointF(), shadowPanel)), Qt::black);
    return image;
}

// Only alpha is compared; a sets the loop bounds, so b must be at least as large, and every image
// passed here has the canvas size.
int largestAlphaDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            largest = std::max(largest, qAbs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))));
    }
    return largest;
}

}

class NotchShadowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void followsThemeAndState_data()
    {
        QTest::addColumn<NotchTheme>("theme");
        QTest::addColumn<bool>("isExpanded");
        QTest::addColumn<QColor>("color");

        const QColor none = Qt::transparent;
        // Every closed row expects a transparent colour whatever the theme, so a closed island
        // casts no shadow.
        QTest::newRow("closed classic: none") << NotchTheme::classic << false << none;
        QTest::newRow("closed aurora: none") << NotchTheme::aurora << false << none;
        QTest::newRow("closed liquidGlass: none") << NotchTheme::liquidGlass << false << none;
        QTest::newRow("open classic: black 0.35")
            << NotchTheme::classic << true << QColor::fromRgbF(0, 0, 0, 0.35f);
        QTest::newRow("open liquidGlass: black 0.22")
            << NotchTheme::liquidGlass << true << QColor::fromRgbF(0, 0, 0, 0.22f);
        QTest::newRow("open aurora: its green accent at 0.4")
            << NotchTheme::aurora << true << QColor::fromRgbF(0.25f, 0.95f, 0.70f, 0.4f);
        QTest::newRow("open sunset: its orange accent at 0.4")
            << NotchTheme::sunset << true << QColor::fromRgbF(1.00f, 0.65f, 0.25f, 0.4f);
    }

    void followsThemeAndState()
    {
        QFETCH(NotchTheme, theme);
        QFETCH(bool, isExpanded);
        QFETCH(QColor, color);

        const NotchShadow shadow = NotchShadow::forIsland(theme, isExpanded);

        // Comparing rgba values checks the colour in 8-bit steps, so the float alphas above only
        // need to round to the same byte.
        QCOMPARE(shadow.color.rgba(), color.rgba());
        QCOMPARE(shadow.isVisible(), isExpanded);
        QCOMPARE(shadow.radius, isExpanded ? 16. : 0.);
        QCOMPARE(shadow.offsetY, isExpanded ? 6. : 0.);
    }

    void rendersABlurredOutlineWithRoomForTheBlur()
    {
        const NotchShadow shadow = NotchShadow::forIsland(NotchTheme::classic, true);
        const QImage image = shadow.render({480, 162, 14, 40});

        // At least the outline's frame grown by twice the radius, in whole
        // pixels of the quarter-resolution image.
        const QSizeF size = image.deviceIndependentSize();
        // 480 plus 2 × 2 × 16 gives 544; the upper bound leaves room for up to 3 extra pixels from
        // rounding up to whole pixels of the quarter-resolution image.
        QVERIFY(size.width() >= 480 + 64 && size.width() < 480 + 64 + 4);
        QVERIFY(size.height() >= 162 + 64 && size.height() < 162 + 64 + 4);
        // Logical coordinates are divided by 4 to reach the quarter-resolution image's pixels.
        const auto alphaAt
            = [&](double x, double y) { return image.pixelColor(int(x / 4), int(y / 4)).alpha(); };
        const int full = shadow.color.alpha();
        // (272, 113) is the outline's centre, 240 + 32 and 81 + 32, deep inside the outline, where
        // the blur must reach the colour's full alpha.
        QVERIFY(qAbs(alphaAt(272, 113) - full) <= 1);
        QCOMPARE(alphaAt(2, 224), 0);
        // 32 + 162 is the outline's bottom edge, where the blur should sit near half strength; 12
        // pixels further down it must still be faintly visible.
        const int atEdge = alphaAt(272, 32 + 162);
        QVERIFY2(atEdge > full / 4 && atEdge < full * 3 / 4, QByteArray::number(atEdge));
        QVERIFY(alphaAt(272, 32 + 162 + 12) > 0);
    }

    // One image, made for the radii, stretched to outlines of every size.
    void ninePatchMatchesTheBlurOfEachSize_data()
    {
        QTest::addColumn<NotchShape>("shape");
        QTest::newRow("open 480 x 162") << NotchShape {480, 162, 14, 40};
        QTest::newRow("wide 700 x 230") << NotchShape {700, 230, 14, 40};
        QTest::newRow("odd width 621 x 154, radius 28") << NotchShape {621, 154, 14, 28};
    }

    void ninePatchMatchesTheBlurOfEachSize()
    {
        QFETCH(NotchShape, shape);
        const NotchShadow shadow = NotchShadow::forIsland(NotchTheme::classic, true);
        const NotchShape::Clamped size = shape.clamped();
        // The outline hangs from the top centre of the canvas, so for 480 wide the frame starts at
        // x = 400 − 240 = 160.
        const QRectF frame(shadowPanel.width() / 2.0 - size.width / 2, 0, size.width, size.height);

        QImage drawn(shadowPanel, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        NotchShadowNinePatch(
            shadow, size.top, size.bottom, 1, NotchShadowNinePatch::phaseOf(shadow, frame, 1))
            .draw(painter, frame);
        painter.end();

        const int off = largestAlphaDifference(drawn, blurredOutline(shadow, shape, frame));
        // A gap of up to 6 out of 255 in alpha is allowed for resampling the stretched image.
        QVERIFY2(off <= 6, QByteArray::number(off));
    }

    void emptyOutlineRendersNothing()
    {
        // A zero-size outline must give an image that is entirely transparent, whatever its size.
        const QImage image = NotchShadow::forIsland(NotchTheme::classic, true).render({0, 0, 0, 0});
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixelColor(x, y).alpha(), 0);
        }
    }
};

VANTO_TEST_GUILESS_MAIN(NotchShadowTest)
#include "NotchShadowTest.moc"
