/*
 * Checks NotchShape: how clamped() bounds width, height and both corner radii, and how path() lays
 * the outline out, hanging from the top centre of a panel rectangle.
 */
#include "notch/NotchShape.h"

#include <QTest>
#include <limits>

namespace {
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
const QRectF panel(0, 0, 700, 210);
}

class NotchShapeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clampsTheRadii_data()
    {
        QTest::addColumn<NotchShape>("shape");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("bottom");

        // The rows follow these rules: top ≤ width/4 and ≤ height/2; bottom ≤ height − top and ≤
        // (width − 2 × top)/2; negative or NaN values become 0. For example, {100, 300, 10, 60}
        // keeps top 10 and cuts bottom to (100 − 20)/2 = 40.
        QTest::newRow("closed 185 x 32") << NotchShape {185, 32, 6, 10} << 185. << 32. << 6. << 10.;
        QTest::newRow("open 480 x 162") << NotchShape {480, 162, 14, 40} << 480. << 162. << 14. << 40.;
        QTest::newRow("top radius cut to a quarter of the width")
            << NotchShape {40, 20, 14, 0} << 40. << 20. << 10. << 0.;
        QTest::newRow("bottom radius cut to the height below the flare")
            << NotchShape {40, 20, 14, 30} << 40. << 20. << 10. << 10.;
        QTest::newRow("top radius cut to half the height")
            << NotchShape {400, 10, 14, 0} << 400. << 10. << 5. << 0.;
        QTest::newRow("bottom radius cut to half the width below the flares")
            << NotchShape {100, 300, 10, 60} << 100. << 300. << 10. << 40.;
        // With the width at 0, both radii are cut to 0 as well, because a quarter of 0 is 0.
        QTest::newRow("negative width") << NotchShape {-20, 32, 6, 10} << 0. << 32. << 0. << 0.;
        QTest::newRow("negative height") << NotchShape {185, -5, 6, 10} << 185. << 0. << 0. << 0.;
        QTest::newRow("negative radii") << NotchShape {185, 32, -6, -10} << 185. << 32. << 0. << 0.;
        QTest::newRow("zero size") << NotchShape {0, 0, 6, 10} << 0. << 0. << 0. << 0.;
        QTest::newRow("NaN size") << NotchShape {notANumber, notANumber, 6, 10} << 0. << 0. << 0. << 0.;
        QTest::newRow("NaN radii") << NotchShape {185, 32, notANumber, notANumber} << 185. << 32. << 0. << 0.;
    }

    void clampsTheRadii()
    {
        QFETCH(NotchShape, shape);
        const NotchShape::Clamped clamped = shape.clamped();
        QTEST(clamped.width, "width");
        QTEST(clamped.height, "height");
        QTEST(clamped.top, "top");
        QTEST(clamped.bottom, "bottom");
    }

    void pathHangsFromTheTopCentre()
    {
        const QPainterPath path = NotchShape {480, 162, 14, 40}.path(panel);

        // The outline is centred in the 700-wide panel: (700 − 480)/2 = 110, and it starts at the
        // panel's top.
        QCOMPARE(path.boundingRect(), QRectF(110, 0, 480, 162));
        QCOMPARE(path.fillRule(), Qt::WindingFill);
        QVERIFY(path.contains(QPointF(350, 100)));
        QVERIFY(path.contains(QPointF(125, 100)));
        // At y = 100 the left side runs at 110 + 14 = 124, inset by the top flare, so 122 lies
        // outside and 125 inside.
        QVERIFY(!path.contains(QPointF(122, 100)));
        QVERIFY(!path.contains(QPointF(350, 163)));
        // (126, 160) lies inside the frame but in the bottom-left corner that the 40 radius rounds
        // away.
        QVERIFY(!path.contains(QPointF(126, 160)));
    }

    void pathFollowsTheOutlinePointByPoint()
    {
        // The rect centres the outline at x = 50, giving a left edge at 0 and a right edge at 100,
        // and it starts at the rect's top, 5.
        const QPainterPath path = NotchShape {100, 50, 10, 20}.path(QRectF(-10, 5, 120, 300));
        // left 0, right 100, top 5, bottom 55. Qt keeps each quadratic as a
        // cubic: two control points, then the end point.
        const QList<QPointF> ends {
            {0, 5}, {10, 15}, {10, 35}, {30, 55}, {70, 55}, {90, 35}, {90, 15}, {100, 5}};
        QList<QPointF> actual;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isMoveTo() || e.isLineTo())
                actual << QPointF(e);
            // A cubic is stored as three elements, so its end point is two elements past the
            // curveTo.
            if (e.isCurveTo())
                actual << QPointF(path.elementAt(i + 2));
        }
        QCOMPARE(actual.mid(0, 8), ends);
        // The top-left flare leaves the top edge tangentially, outwards.
        QCOMPARE(QPointF(path.elementAt(1)), QPointF(20.0 / 3, 5));
    }

    void zeroSizeIsDegenerateAtTheTopCentre()
    {
        const QPainterPath path = NotchShape {0, 0, 6, 10}.path(panel);
        // A zero-size outline collapses to a single point at the panel's top centre, 700/2 = 350.
        QCOMPARE(path.boundingRect(), QRectF(350, 0, 0, 0));
    }
};

VANTO_TEST_GUILESS_MAIN(NotchShapeTest)
#include "NotchShapeTest.moc"
