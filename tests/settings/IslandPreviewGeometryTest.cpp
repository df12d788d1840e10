/*
 * Checks IslandPreviewGeometry::of over a data table. The rows expect height to be the content
 * height plus 32, with halves rounded up, and scale to be 420 over the island width but never
 * above 1. Scaled height is expected to be height plus 28, times scale.
 */
#include "settings/IslandPreviewGeometry.h"

#include <QTest>

class IslandPreviewGeometryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scalesTheIslandIntoThePreview_data()
    {
        QTest::addColumn<double>("islandWidth");
        QTest::addColumn<double>("contentHeight");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("scaledHeight");
        QTest::newRow("defaults") << 620.0 << 130.0 << 162.0 << 420.0 / 620 << 190 * 420.0 / 620;
        // 420 / 560 gives 0.75, and (162 + 28) × 0.75 gives 142.5.
        QTest::newRow("narrowest") << 560.0 << 130.0 << 162.0 << 0.75 << 142.5;
        QTest::newRow("widest") << 820.0 << 130.0 << 162.0 << 420.0 / 820 << 190 * 420.0 / 820;
        QTest::newRow("search bar on") << 620.0 << 166.0 << 198.0 << 420.0 / 620 << 226 * 420.0 / 620;
        // 130.5 + 32 is 162.5, which rounds up to 163, so scaledHeight uses 191.
        QTest::newRow("half rounds up") << 620.0 << 130.5 << 163.0 << 420.0 / 620 << 191 * 420.0 / 620;
        // A 300-wide island would scale by 1.4, so scale is held at 1.
        QTest::newRow("never enlarged") << 300.0 << 130.0 << 162.0 << 1.0 << 190.0;
    }

    void scalesTheIslandIntoThePreview()
    {
        QFETCH(double, islandWidth);
        QFETCH(double, contentHeight);
        QFETCH(double, height);
        QFETCH(double, scale);
        QFETCH(double, scaledHeight);
        const IslandPreviewGeometry g = IslandPreviewGeometry::of(islandWidth, contentHeight);
        QCOMPARE(g.width, islandWidth);
        QCOMPARE(g.height, height);
        QCOMPARE(g.scale, scale);
        QCOMPARE(g.scaledWidth, islandWidth * scale);
        QCOMPARE(g.scaledHeight, scaledHeight);
    }
};

VANTO_TEST_GUILESS_MAIN(IslandPreviewGeometryTest)
#include "IslandPreviewGeometryTest.moc"
