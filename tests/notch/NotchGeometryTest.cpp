/*
 * Tests how NotchGeometry derives the island rectangles from a screen and a layout. Coordinates
 * have y growing upward, so the top of the laptop screen is at y 900. The menu bar height is the
 * frame top minus the top of the visible frame. The notch is either the hardware gap between two
 * ears or a centred 185-point pseudo-notch. The open rectangle is widened to the content and a
 * minimum, its height is the content plus the notch, and values are snapped to device pixels. The
 * panel frame surrounds the open rectangle.
 */
#include "notch/NotchGeometry.h"
#include "core/ScreenCoordinates.h"
#include "fakes/GeometryToString.h"
#include "platform/ScreenInfo.h"

#include <QTest>

// Both types are used as QTest data columns, which needs metatype registration.
Q_DECLARE_METATYPE(ScreenInfo)
Q_DECLARE_METATYPE(IslandLayout)

namespace {

ScreenInfo plainScreen(Rect frame, double visibleMaxY, double scale)
{
    ScreenInfo screen;
    screen.frame = frame;
    // The visible frame keeps the frame's x and width and ends at visibleMaxY, so the space above
    // it is taken as the menu bar.
    screen.visibleFrame = {frame.x, frame.y, frame.width, visibleMaxY - frame.y};
    screen.scale = scale;
    return screen;
}

// The notched screen of the worked example: 32-point inset, 660-point ears.
ScreenInfo notchedScreen(bool left, bool right, double inset)
{
    // The ears leave a gap from x 660 to x 852, so the hardware notch is 192 wide and 32 high.
    ScreenInfo screen = plainScreen({0, 0, 1512, 982}, 950, 2);
    screen.safeAreaTop = inset;
    if (left)
        screen.auxiliaryTopLeftArea = Rect {0, 950, 660, 32};
    if (right)
        screen.auxiliaryTopRightArea = Rect {852, 950, 660, 32};
    return screen;
}

const IslandLayout standardLayout {620, 130};
const Rect laptop {0, 0, 1440, 900};

}

class NotchGeometryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void computesTheIslandRectangles_data()
    {
        QTest::addColumn<ScreenInfo>("screen");
        QTest::addColumn<IslandLayout>("layout");
        QTest::addColumn<bool>("hasHardwareNotch");
        QTest::addColumn<Rect>("notchRect");
        QTest::addColumn<Rect>("openRect");
        QTest::addColumn<Rect>("panelFrame");

        // Worked example: notch x = (1440 − 185) / 2 = 627.5. The open width 620 differs from 185
        // by an odd 435, so it becomes 621, a side of 218, and x = 409.5. The height 130 + 25 =
        // 155 gives y = 745. The panel adds 40 on each side and 48 below.
        QTest::newRow("worked example, no notch")
            << plainScreen(laptop, 875, 2) << standardLayout << false << Rect {627.5, 875, 185, 25}
            << Rect {409.5, 745, 621, 155} << Rect {369.5, 697, 701, 203};
        QTest::newRow("worked example, notch")
            << notchedScreen(true, true, 32) << standardLayout << true << Rect {660, 950, 192, 32}
            << Rect {446, 820, 620, 162} << Rect {406, 772, 700, 210};

        // Without both ears and a nonzero inset there is no hardware notch: the pseudo-notch is
        // centred at (1512 − 185) / 2 = 663.5 and takes the 32-point menu bar height.
        QTest::newRow("inset with only the left ear: pseudo-notch")
            << notchedScreen(true, false, 32) << standardLayout << false << Rect {663.5, 950, 185, 32}
            << Rect {445.5, 820, 621, 162} << Rect {405.5, 772, 701, 210};
        QTest::newRow("inset with only the right ear: pseudo-notch")
            << notchedScreen(false, true, 32) << standardLayout << false << Rect {663.5, 950, 185, 32}
            << Rect {445.5, 820, 621, 162} << Rect {405.5, 772, 701, 210};
        QTest::newRow("both ears without an inset: pseudo-notch")
            << notchedScreen(true, true, 0) << standardLayout << false << Rect {663.5, 950, 185, 32}
            << Rect {445.5, 820, 621, 162} << Rect {405.5, 772, 701, 210};

        // A menu bar of 0, or of 226, which is over 900 / 4, falls back to 24. The open rectangle
        // is then 130 + 24 = 154 high.
        QTest::newRow("visible frame reaching the top: status bar thickness")
            << plainScreen(laptop, 900, 2) << standardLayout << false << Rect {627.5, 876, 185, 24}
            << Rect {409.5, 746, 621, 154} << Rect {369.5, 698, 701, 202};
        QTest::newRow("menu bar taller than a quarter of the screen: status bar thickness")
            << plainScreen(laptop, 674, 2) << standardLayout << false << Rect {627.5, 876, 185, 24}
            << Rect {409.5, 746, 621, 154} << Rect {369.5, 698, 701, 202};
        // A bar of exactly 225 is kept. With no content height, the open rectangle is only the
        // notch.
        QTest::newRow("menu bar of exactly a quarter of the screen is kept")
            << plainScreen(laptop, 675, 2) << IslandLayout {620, 0} << false << Rect {627.5, 675, 185, 225}
            << Rect {409.5, 675, 621, 225} << Rect {369.5, 627, 701, 273};

        // 300 is below 185 + 160, so the width becomes 345, with sides of 80 and x = 627.5 − 80 =
        // 547.5.
        QTest::newRow("open width below notch + 160: side 80")
            << plainScreen(laptop, 875, 2) << IslandLayout {300, 130} << false << Rect {627.5, 875, 185, 25}
            << Rect {547.5, 745, 345, 155} << Rect {507.5, 697, 425, 203};
        QTest::newRow("even width difference: open width as asked")
            << notchedScreen(true, true, 32) << IslandLayout {600, 130} << true << Rect {660, 950, 192, 32}
            << Rect {456, 820, 600, 162} << Rect {416, 772, 680, 210};

        // A content height of 130.5 rounds to 131, so the open rectangle is 156 high and 744 is
        // its y.
        QTest::newRow("fractional content height: half rounds up")
            << plainScreen(laptop, 875, 2) << IslandLayout {620, 130.5} << false << Rect {627.5, 875, 185, 25}
            << Rect {409.5, 744, 621, 156} << Rect {369.5, 696, 701, 204};
        QTest::newRow("fractional content height: below half rounds down")
            << plainScreen(laptop, 875, 2) << IslandLayout {620, 130.4} << false << Rect {627.5, 875, 185, 25}
            << Rect {409.5, 745, 621, 155} << Rect {369.5, 697, 701, 203};
        // A frame starting at −0.2 puts the notch at 627.3, which snaps to 627.5 at scale 2. A
        // visible top of 874.6 likewise snaps to 874.5.
        QTest::newRow("fractional notch x snaps to half points at scale 2")
            << plainScreen({-0.2, 0, 1440, 900}, 875, 2) << standardLayout << false
            << Rect {627.5, 875, 185, 25} << Rect {409.5, 745, 621, 155} << Rect {369.5, 697, 701, 203};
        QTest::newRow("fractional menu bar snaps to half points at scale 2")
            << plainScreen(laptop, 874.6, 2) << standardLayout << false << Rect {627.5, 874.5, 185, 25.5}
            << Rect {409.5, 744.5, 621, 155.5} << Rect {369.5, 696.5, 701, 203.5};
        // At scale 1, 627.5 rounds to 628. Left of the primary, −812.5 rounds to −813 and −1030.5
        // to −1031, away from zero.
        QTest::newRow("half a pixel rounds away from zero at scale 1")
            << plainScreen(laptop, 875, 1) << standardLayout << false << Rect {628, 875, 185, 25}
            << Rect {410, 745, 621, 155} << Rect {370, 697, 701, 203};
        QTest::newRow("half a pixel rounds away from zero left of the primary")
            << plainScreen({-1440, 0, 1440, 900}, 875, 1) << standardLayout << false
            << Rect {-813, 875, 185, 25} << Rect {-1031, 745, 621, 155} << Rect {-1071, 697, 701, 203};

        // A scale of 0.5 or 0 is treated as 1: (1438 − 185) / 2 = 626.5 then rounds to 627.
        QTest::newRow("scale below 1 counts as 1")
            << plainScreen({0, 0, 1438, 900}, 875, 0.5) << standardLayout << false << Rect {627, 875, 185, 25}
            << Rect {409, 745, 621, 155} << Rect {369, 697, 701, 203};
        QTest::newRow("scale 0 counts as 1")
            << plainScreen({0, 0, 1438, 900}, 875, 0) << standardLayout << false << Rect {627, 875, 185, 25}
            << Rect {409, 745, 621, 155} << Rect {369, 697, 701, 203};
    }

    void computesTheIslandRectangles()
    {
        QFETCH(ScreenInfo, screen);
        QFETCH(IslandLayout, layout);

        const NotchGeometry geometry(screen, layout);

        QCOMPARE(geometry.screenFrame, screen.frame);
        QTEST(geometry.hasHardwareNotch, "hasHardwareNotch");
        QTEST(geometry.notchRect, "notchRect");
        QTEST(geometry.openRect, "openRect");
        QTEST(geometry.panelFrame, "panelFrame");
        QCOMPARE(geometry.notchSize, geometry.notchRect.size());
        QCOMPARE(geometry.openSize, geometry.openRect.size());
    }

    void hitRectsReachOnePointAboveTheTopEdge()
    {
        const NotchGeometry geometry(plainScreen(laptop, 875, 2), standardLayout);

        // Each hit rect is one point taller than its rectangle, so it reaches y 901. The right
        // edge is excluded, so x 812.5 misses.
        QCOMPARE(geometry.notchHitRect, (Rect {627.5, 875, 185, 26}));
        QCOMPARE(geometry.openHitRect, (Rect {409.5, 745, 621, 156}));
        QVERIFY(geometry.notchHitRect.contains({627.5, 900}));
        QVERIFY(!geometry.notchHitRect.contains({812.5, 900}));
        QVERIFY(geometry.openHitRect.contains({1030, 900}));
        QVERIFY(!geometry.openHitRect.contains({700, 744.9}));
    }

    void topPixelRowOfThePrimaryIsInsideTheNotchHitRect()
    {
        const ScreenCoordinates coordinates(QRectF(1920, 0, 1440, 900));
        const NotchGeometry geometry(plainScreen(laptop, 875, 2), standardLayout);

        // toSpec flips Qt's downward y on a 900-high primary: Qt y 0 becomes 900, inside the hit
        // rect, while Qt y 26 becomes 874, below it.
        QVERIFY(geometry.notchHitRect.contains(coordinates.toSpec(QPointF(1920 + 720, 0))));
        QVERIFY(!geometry.notchHitRect.contains(coordinates.toSpec(QPointF(1920 + 720, 26))));
        // The panel's top at 697 + 203 = 900 maps back to Qt y 0, offset by the primary's x of
        // 1920.
        QCOMPARE(coordinates.toQt(geometry.panelFrame), QRectF(1920 + 369.5, 0, 701, 203));
    }
};

VANTO_TEST_GUILESS_MAIN(NotchGeometryTest)
#include "NotchGeometryTest.moc"
