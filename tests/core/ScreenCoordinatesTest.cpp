/*
 * Checks how ScreenCoordinates converts between Qt's frame, with y pointing down, and the spec
 * frame, whose origin is the primary screen's bottom-left corner and whose y points up. Each row
 * converts a rectangle both ways and also converts its top-left corner.
 */
#include "core/ScreenCoordinates.h"
#include "fakes/GeometryToString.h"

#include <QTest>

class ScreenCoordinatesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void convertsBothWays_data()
    {
        QTest::addColumn<QRectF>("primary");
        QTest::addColumn<QRectF>("qtRect");
        QTest::addColumn<Rect>("specRect");

        QTest::newRow("primary alone, its own frame")
            << QRectF(0, 0, 1440, 900) << QRectF(0, 0, 1440, 900) << Rect {0, 0, 1440, 900};
        // On a 900-tall primary at the Qt origin, the notch at Qt y 0 with height 25 gets spec y
        // 900 - 0 - 25 = 875, and its x stays 627.5.
        QTest::newRow("primary alone, notch at the top")
            << QRectF(0, 0, 1440, 900) << QRectF(627.5, 0, 185, 25) << Rect {627.5, 875, 185, 25};
        // The primary starts at Qt x 1920, so a screen at Qt x 0 gets spec x -1920, and its spec y
        // is 900 - 1080 = -180.
        QTest::newRow("taller screen left of the primary")
            << QRectF(1920, 0, 1440, 900) << QRectF(0, 0, 1920, 1080) << Rect {-1920, -180, 1920, 1080};
        QTest::newRow("primary right of another screen, its notch")
            << QRectF(1920, 0, 1440, 900) << QRectF(2547.5, 0, 185, 25) << Rect {627.5, 875, 185, 25};
        QTest::newRow("screen above the primary")
            << QRectF(0, 1080, 1440, 900) << QRectF(0, 0, 1920, 1080) << Rect {0, 900, 1920, 1080};
        QTest::newRow("screen below the primary")
            << QRectF(0, 0, 1440, 900) << QRectF(0, 900, 1920, 1080) << Rect {0, -1080, 1920, 1080};
        // Spec y = 900 - (-100) - 1080 = -80; x stays -1920 because the primary starts at Qt x 0.
        QTest::newRow("negative Qt coordinates left of the primary")
            << QRectF(0, 0, 1440, 900) << QRectF(-1920, -100, 1920, 1080) << Rect {-1920, -80, 1920, 1080};
    }

    void convertsBothWays()
    {
        QFETCH(QRectF, primary);
        QFETCH(QRectF, qtRect);
        QFETCH(Rect, specRect);
        const ScreenCoordinates coordinates(primary);

        QCOMPARE(coordinates.toSpec(qtRect), specRect);
        QCOMPARE(coordinates.toQt(specRect), qtRect);
        // Because y flips, Qt's top-left corner is the spec rectangle's least x and greatest y.
        const Point topLeft {specRect.minX(), specRect.maxY()};
        QCOMPARE(coordinates.toSpec(qtRect.topLeft()), topLeft);
        QCOMPARE(coordinates.toQt(topLeft), qtRect.topLeft());
    }

    void primaryTopRowIsTheTopEdge()
    {
        const ScreenCoordinates coordinates(QRectF(1920, 0, 1440, 900));
        QCOMPARE(coordinates.toSpec(QPointF(1920 + 700, 0)), (Point {700, 900}));
        // The primary's bottom-left corner in Qt, (1920, 900), is the spec origin.
        QCOMPARE(coordinates.toSpec(QPointF(1920, 900)), (Point {0, 0}));
    }
};

VANTO_TEST_GUILESS_MAIN(ScreenCoordinatesTest)
#include "ScreenCoordinatesTest.moc"
