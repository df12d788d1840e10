/*
 * Renders the NotchIslandBackground QML item with the software scene graph in a transparent
 * window, grabs it as an image, and checks its pixels. The checks are exact pixel probes,
 * per-theme comparisons against reference PNGs, and checks of the layer list and shadow cache
 * behind the drawing. show() builds the item with the outline values for the requested state.
 * grab() waits for an asynchronous item grab. render() chains the two. The item and window live in
 * m_item and m_window, and cleanup() resets them after every test, so each test starts with a new
 * window.
 */
#include "notch/NotchLayerStack.h"
#include "notch/NotchLayersItem.h"
#include "notch/NotchShape.h"

#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// Registers NotchLayerStack with the meta-type system so that it can be used as a QTest data
// column and read with QFETCH.
Q_DECLARE_METATYPE(NotchLayerStack)

namespace {

// The island's panel: 700 x 260 points, outline hung from its top centre.
struct PaintedIsland {
    QString theme;
    bool isExpanded = false;
    // Left as an invalid QVariant when a test passes {}, in which case show() does not set the
    // property and the component's default applies.
    QVariant showsOpenMaterial;
};

const QSize panelSize(700, 260);
// Property maps passed to the component as initial properties. The open height of 162 is also the
// bottom edge used by the pixel probes below, for example 162 + 8 for the shadow.
const QVariantMap closedOutline {
    {"shapeWidth", 185}, {"shapeHeight", 32}, {"topCornerRadius", 6}, {"bottomCornerRadius", 10}};
const QVariantMap openOutline {
    {"shapeWidth", 480}, {"shapeHeight", 162}, {"topCornerRadius", 14}, {"bottomCornerRadius", 40}};

// The masks let a trace of the layers below reach the top pixel row.
bool isNearlyBlack(const QColor &c)
{
    // Allows each colour channel up to 2 and an alpha of at least 240. For example, (1, 2, 0, 245)
    // counts as black, and (3, 0, 0, 255) does not.
    return c.alpha() >= 240 && c.red() <= 2 && c.green() <= 2 && c.blue() <= 2;
}

// Each theme yields a closed row and an open row in the reference test. The data tag, such as
// aurora-open, also names the reference file.
const QStringList themes {"classic", "aurora", "sunset", "ocean", "candy", "lime", "liquidGlass"};

// Pixels compared between a drawing and its reference. A compositor blends
// every premultiplied channel over what lies below; without one the panel is
// cut to the outline and shows the colour channels as they are, so only
// pixels well inside the outline count there. Rounding moves a channel by a
// few steps; a layer drawn otherwise moves many pixels by many more.
struct ImageDifference {
    // The number of pixels that took part, which excludes pixels that the mask passed to compare()
    // cuts away.
    int pixels = 0;
    int overSlight = 0; // pixels with a channel off by more than rounding
    // The largest single channel difference seen. This is the only value the reference test
    // asserts on.
    int largest = 0;
};

// Returns the largest absolute difference over red, green and blue, and over alpha too when
// withAlpha is set. For example, (10, 20, 30, 255) against (12, 20, 25, 250) gives colour 5, alpha
// 5, and a result of 5.
int channelDifference(QRgb a, QRgb b, bool withAlpha)
{
    const int colour
        = std::max({qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
    return withAlpha ? std::max(colour, qAbs(qAlpha(a) - qAlpha(b))) : colour;
}

// Pixels whose every neighbour lies wholly inside the outline.
QImage wellInside(const NotchShape &shape, QSize size)
{
    // The antialiased fill leaves edge pixels with partial coverage below 255, so only pixels that
    // are fully covered pass the test below.
    QImage coverage(size, QImage::Format_Alpha8);
    coverage.fill(0);
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape.path(QRectF(QPointF(), size)), Qt::black);
    painter.end();
    QImage inside(size, QImage::Format_Alpha8);
    inside.fill(0);
    // Starting at 1 and stopping one short of each edge keeps the 3×3 neighbourhood inside the
    // image. Border pixels stay 0 and are therefore never compared.
    for (int y = 1; y + 1 < size.height(); ++y) {
        for (int x = 1; x + 1 < size.width(); ++x) {
            bool all = true;
            for (int dy = -1; dy <= 1 && all; ++dy) {
                for (int dx = -1; dx <= 1 && all; ++dx)
                    all = coverage.constScanLine(y + dy)[x + dx] == 255;
            }
            // A pixel is kept only when all nine pixels of its neighbourhood are fully covered.
            // This drops the one-pixel ring of partly covered pixels that lies just inside the
            // outline.
            inside.scanLine(y)[x] = all ? 255 : 0;
        }
    }
    return inside;
}

// Walks the size of the drawn image and reads the reference at the same points. The caller checks
// that both sizes match before calling. With no mask, every pixel is compared including alpha,
// which matches the composited view. With a mask, only the pixels it marks are compared, on colour
// only.
ImageDifference compare(const QImage &drawn, const QImage &reference, const QImage *cutTo)
{
    // A difference above 3 counts as more than rounding. It is only reported through overSlight
    // and does not fail the test.
    constexpr int slight = 3;
    const QImage a = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = reference.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ImageDifference difference;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (cutTo && cutTo->constScanLine(y)[x] == 0)
                continue;
            const int off = channelDifference(a.pixel(x, y), b.pixel(x, y), !cutTo);
            ++difference.pixels;
            // The comparison yields a bool, which is added as 0 or 1.
            difference.overSlight += off > slight;
            difference.largest = std::max(difference.largest, off);
        }
    }
    return difference;
}

}

class NotchIslandBackgroundTest : public QObject {
    Q_OBJECT

private:
    // The component is built from inline QML that imports Vanto.Notch. Any load error aborts the
    // whole run through qFatal. The initial properties are the outline for the requested state,
    // plus the theme and the expansion flag. showsOpenMaterial is added only when the caller gave
    // a value for it.
    QQuickItem *show(const PaintedIsland &island)
    {
        QQmlComponent component(&m_engine);
        component.setData("import Vanto.Notch\nNotchIslandBackground {}", QUrl());
        if (!component.isReady())
            qFatal("%s", qPrintable(component.errorString()));
        QVariantMap properties = island.isExpanded ? openOutline : closedOutline;
        properties.insert({{"theme", island.theme}, {"isExpanded", island.isExpanded}});
        if (island.showsOpenMaterial.isValid())
            properties.insert("showsOpenMaterial", island.showsOpenMaterial);
        // Replacing m_item destroys any earlier item before the new one takes its place.
        m_item.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));

        m_window = std::make_unique<QQuickWindow>();
        // Combined with the default alpha buffer set in initTestCase, a transparent clear colour
        // leaves the area outside the outline at alpha 0, which the probes rely on.
        m_window->setColor(Qt::transparent);
        m_window->resize(panelSize);
        m_item->setParentItem(m_window->contentItem());
        m_item->setSize(panelSize);
        m_window->show();
        // Grabbing before the window is exposed would find no rendered scene, so an unexposed
        // window ends the run.
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qFatal("The window was never exposed");
        return m_item.get();
    }

    // An item grab keeps the alpha channel that the offscreen platform's
    // window surface drops.
    QImage grab()
    {
        const QSharedPointer<QQuickItemGrabResult> result = m_item->grabToImage();
        QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
        // The grab completes asynchronously. The spy waits up to 5000 ms for ready.
        if (!ready.wait(5000))
            qFatal("The island was never grabbed");
        // The image is converted to non-premultiplied ARGB32, so pixelColor() reports straight
        // colour values next to the alpha. When VANTO_RENDER_DIR is set, each grab is also saved
        // there, named by test function plus data tag.
        const QImage image = result->image().convertToFormat(QImage::Format_ARGB32);
        if (qEnvironmentVariableIsSet("VANTO_RENDER_DIR"))
            image.save(qEnvironmentVariable("VANTO_RENDER_DIR") + "/" + QTest::currentTestFunction()
                + QTest::currentDataTag() + ".png");
        return image;
    }

    QImage render(const PaintedIsland &island)
    {
        show(island);
        return grab();
    }

    QQmlEngine m_engine;
    std::unique_ptr<QQuickItem> m_item;
    std::unique_ptr<QQuickWindow> m_window;

private Q_SLOTS:
    void initTestCase()
    {
        // The island's default scene graph: no shader effects.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // Without an alpha buffer, transparent areas would not keep alpha 0 in the grab.
        QQuickWindow::setDefaultAlphaBuffer(true);
        // Where Qt 6.4 puts the modules linked into the binary.
        m_engine.addImportPath(QStringLiteral("qrc:/"));
    }

    void cleanup()
    {
        // The item is released before the window that shows it.
        m_item.reset();
        m_window.reset();
    }

    void outlineFollowsChangesOfItsValues()
    {
        QQuickItem *island = show({"classic", false, {}});
        // With the closed outline, which is 32 tall, the point (350, 120) lies outside the island.
        QCOMPARE(grab().pixelColor(350, 120).alpha(), 0);

        // Sets each open-outline value on the live item. setProperty takes the name as a Latin-1
        // byte string.
        for (auto [name, value] : openOutline.asKeyValueRange())
            island->setProperty(name.toLatin1(), value);
        island->setProperty("isExpanded", true);
        const QImage open = grab();

        QCOMPARE(open.pixelColor(350, 120).alpha(), 255);
        // After the change, the point 8 below the new bottom edge of 162 carries the open shadow.
        QVERIFY(open.pixelColor(350, 162 + 8).alpha() > 10);
    }

    // The references were drawn by the island's first background, painted layer
    // by layer into full-panel images: whatever draws it now must match them.
    void drawsEveryThemeAsItsReference_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("isExpanded");
        for (const QString &theme : themes) {
            QTest::addRow("%s-closed", qPrintable(theme)) << theme << false;
            QTest::addRow("%s-open", qPrintable(theme)) << theme << true;
        }
    }

    void drawsEveryThemeAsItsReference()
    {
        QFETCH(QString, theme);
        QFETCH(bool, isExpanded);
        const QImage drawn = render({theme, isExpanded, {}});
        const QImage reference(
            qEnvironmentVariable("VANTO_FIXTURES") + "/island/" + QTest::currentDataTag() + ".png");
        QVERIFY2(!reference.isNull(), QTest::currentDataTag());
        QCOMPARE(drawn.size(), reference.size());

        const QVariantMap outline = isExpanded ? openOutline : closedOutline;
        // The mask is built from the same outline numbers that show() gave the item, so both
        // describe the same shape.
        const NotchShape shape {outline["shapeWidth"].toDouble(), outline["shapeHeight"].toDouble(),
            outline["topCornerRadius"].toDouble(), outline["bottomCornerRadius"].toDouble()};
        const QImage cut = wellInside(shape, panelSize);
        // Makes two passes. nullptr compares the whole panel with alpha, as a compositor would
        // blend it. &cut compares only the pixels well inside the outline, on colour alone. Both
        // passes must stay within 8 per channel. The report gives the counts so that a failure
        // shows how widespread the difference is.
        for (const QImage *cutTo : {static_cast<const QImage *>(nullptr), &cut}) {
            const ImageDifference off = compare(drawn, reference, cutTo);
            const QByteArray report = QByteArray(cutTo ? "without" : "with") + " a compositor: "
                + QByteArray::number(off.overSlight) + " of " + QByteArray::number(off.pixels)
                + " pixels differ, by up to " + QByteArray::number(off.largest);
            QVERIFY2(off.largest <= 8, report);
        }
    }

    void drawsOnlyWhatTheThemeAndStateShow_data()
    {
        using Layer = NotchLayerStyle::Layer;
        QTest::addColumn<NotchTheme>("theme");
        QTest::addColumn<bool>("isExpanded");
        QTest::addColumn<bool>("showsGlass");
        QTest::addColumn<NotchLayerStack>("layers");

        // Each row pins the exact entries that NotchLayerStack::forIsland returns for a theme, an
        // expansion state and a glass flag.
        QTest::newRow("closed aurora: black")
            << NotchTheme::aurora << false << false << NotchLayerStack {{{Layer::black}}};
        QTest::newRow("open lime: black, tint, border")
            << NotchTheme::lime << true << true
            << NotchLayerStack {{{Layer::black}, {Layer::tint}, {Layer::border}}};
        QTest::newRow("closed glass: band and black")
            << NotchTheme::liquidGlass << false << false
            << NotchLayerStack {{{Layer::glassTopBand}, {Layer::black}}};
        QTest::newRow("open glass: glass darkened, band, edge")
            << NotchTheme::liquidGlass << true << true
            << NotchLayerStack {
                   {{Layer::glass}, {Layer::black, 0.28}, {Layer::glassTopBand}, {Layer::glassBorder}}};
        // The glass flag alone decides whether the glass layers are present. An open glass island
        // without it loses them, and a closed one with it gains them.
        QTest::newRow("open glass without material: band and edge")
            << NotchTheme::liquidGlass << true << false
            << NotchLayerStack {{{Layer::glassTopBand}, {Layer::glassBorder}}};
        QTest::newRow("closed glass with material: glass under black")
            << NotchTheme::liquidGlass << false << true
            << NotchLayerStack {
                   {{Layer::glass}, {Layer::black, 0.28}, {Layer::glassTopBand}, {Layer::black}}};
    }

    void drawsOnlyWhatTheThemeAndStateShow()
    {
        QFETCH(NotchTheme, theme);
        QFETCH(bool, isExpanded);
        QFETCH(bool, showsGlass);
        QFETCH(NotchLayerStack, layers);

        // Only the entries are compared.
        QCOMPARE(NotchLayerStack::forIsland(theme, isExpanded, showsGlass).entries, layers.entries);
    }

    // The shadow is blurred once for an outline's radii and theme: a morph
    // towards other radii draws the same one, made anew once the outline rests.
    void shadowIsReusedWhileTheOutlineMorphs()
    {
        // show() returns a plain QQuickItem. The cast must succeed for the test to reach the C++
        // scene of the item.
        auto *island = qobject_cast<NotchLayersItem *>(show({"aurora", true, {}}));
        QVERIFY(island);
        // 40 is the bottom radius of the open outline, so the first shadow is built for it.
        QCOMPARE(island->scene().shadow.bottomRadius(), 40.0);

        for (double radius : {36.0, 30.0, 24.0}) {
            island->setBottomCornerRadius(radius);
            // While the radius keeps changing, the cached shadow keeps the radius it was built
            // for.
            QCOMPARE(island->scene().shadow.bottomRadius(), 40.0);
        }
        // QTRY_COMPARE polls until the shadow is rebuilt for the final radius of 24.
        QTRY_COMPARE(island->scene().shadow.bottomRadius(), 24.0);

        island->setThemeName("sunset");
        // A theme change yields the shadow that forIsland gives for the new theme in the open
        // state.
        QCOMPARE(island->scene().shadow.shadow(), NotchShadow::forIsland(NotchTheme::sunset, true));
    }

    void closedIslandIsSolidBlackWithoutShadow_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("classic") << "classic";
        QTest::newRow("aurora") << "aurora";
        QTest::newRow("liquidGlass") << "liquidGlass";
    }

    void closedIslandIsSolidBlackWithoutShadow()
    {
        QFETCH(QString, theme);
        const QImage image = render({theme, false, {}});

        // The closed outline is 185 wide and 32 tall, hung from x = 350. It spans x from 257.5 to
        // 442.5, and y = 16 is its vertical middle.
        QCOMPARE(image.pixelColor(350, 16), QColor(Qt::black));
        QCOMPARE(image.pixelColor(350, 1), QColor(Qt::black));
        QCOMPARE(image.pixelColor(350 - 85, 30).alpha(), 0); // outside the bottom-left corner
        QCOMPARE(image.pixelColor(350 - 92, 20).alpha(), 0); // beside the body, under the flare
        QCOMPARE(image.pixelColor(350, 36).alpha(), 0); // where an open shadow would fall
        QCOMPARE(image.pixelColor(100, 16).alpha(), 0);
    }

    void openThemedIslandIsTintedBelowItsTopEdge()
    {
        // The open outline is 480 wide, so it spans x from 110 to 590. x = 200 lies inside it, and
        // x = 50 lies outside it.
        const QImage image = render({"aurora", true, {}});

        QVERIFY(isNearlyBlack(image.pixelColor(350, 1)));
        const QColor middle = image.pixelColor(200, 120);
        QCOMPARE(middle.alpha(), 255);
        QVERIFY2(middle.green() > 40 && middle.blue() > 20, qPrintable(middle.name()));
        QCOMPARE(image.pixelColor(50, 120).alpha(), 0);
    }

    void openIslandCastsItsThemedShadow_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QColor>("hue");
        QTest::newRow("classic: black") << "classic" << QColor(Qt::black);
        QTest::newRow("aurora: its first accent") << "aurora" << QColor::fromRgbF(0.25f, 0.95f, 0.70f);
        QTest::newRow("liquidGlass: black") << "liquidGlass" << QColor(Qt::black);
    }

    void openIslandCastsItsThemedShadow()
    {
        QFETCH(QString, theme);
        QFETCH(QColor, hue);
        const QImage image = render({theme, true, {}});

        // 8 below the bottom edge of 162, the shadow must be visible and within 40 per channel of
        // the theme's hue. By 45 below it must have faded to nothing.
        const QColor below = image.pixelColor(350, 162 + 8);
        QVERIFY2(below.alpha() > 10, qPrintable(below.name(QColor::HexArgb)));
        QVERIFY(qAbs(below.red() - hue.red()) < 40);
        QVERIFY(qAbs(below.green() - hue.green()) < 40);
        QVERIFY(qAbs(below.blue() - hue.blue()) < 40);
        QCOMPARE(image.pixelColor(350, 162 + 45).alpha(), 0);
        // (20, 80) lies left of the open outline, where neither the island nor its shadow reaches.
        QCOMPARE(image.pixelColor(20, 80).alpha(), 0);
    }

    void openGlassIslandIsTranslucentUnderABlackTopBand()
    {
        const QImage image = render({"liquidGlass", true, {}});

        QVERIFY(isNearlyBlack(image.pixelColor(350, 1)));
        const QColor glass = image.pixelColor(350, 120);
        // Glass must be partly see-through: more than 100 alpha, but short of near-opaque.
        QVERIFY2(glass.alpha() > 100 && glass.alpha() < 250, qPrintable(glass.name(QColor::HexArgb)));
    }

    void openGlassIslandWithoutMaterialShowsOnlyBandAndBorder()
    {
        const QImage image = render({"liquidGlass", true, false});

        QVERIFY(isNearlyBlack(image.pixelColor(350, 1)));
        // With the material switched off, the interior is empty. Only the top band and the border
        // are drawn.
        QCOMPARE(image.pixelColor(350, 120).alpha(), 0);
        // y = 161 is the last row inside the outline that is 162 tall, where the border is drawn.
        const QColor edge = image.pixelColor(350, 161);
        QVERIFY2(edge.alpha() > 0 && edge.red() > 0, qPrintable(edge.name(QColor::HexArgb)));
    }

    void closedGlassIslandShowsMaterialWhenAsked()
    {
        // Even with the material requested, the closed glass island shows black at its centre, and
        // nothing below its 32-point height.
        const QImage image = render({"liquidGlass", false, true});
        QCOMPARE(image.pixelColor(350, 16), QColor(Qt::black));
        QCOMPARE(image.pixelColor(350, 40).alpha(), 0);
    }
};

VANTO_TEST_MAIN(NotchIslandBackgroundTest)
#include "NotchIslandBackgroundTest.moc"
