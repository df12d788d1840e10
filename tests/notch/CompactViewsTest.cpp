/*
 * Checks the drawn compact alert views by rendering them and reading their pixels. Each test shows
 * an alert through the shared island's alert center, loads the compact QML view over the island's
 * compact model, and puts it in a transparent 500 by 32 window. grabSide then captures one side of
 * the notch gap. Ink-bounding and colour-averaging helpers turn that capture into measurements the
 * tests can compare. The fixture's clock and alert center carry over between tests, so cleanup
 * clears the alert and destroys the view and window before the next test creates them again.
 */
#include "fakes/CompactIsland.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeReduceMotion.h"
#include "fakes/QuickItems.h"
#include "notch/CompactActivityModel.h"
#include "notch/CompactActivitySources.h"
#include "notch/NotchAlertCenter.h"
#include "notch/NotchViewModel.h"
#include "shared/AppSettings.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// QTest columns and QFETCH can only carry NotchAlert values once it is registered as a metatype.
Q_DECLARE_METATYPE(NotchAlert)

namespace {

// The columns and rows of an image that hold any drawn pixel.
QRect inkOf(const QImage &image)
{
    // A default QRect is null, so an image with no pixel above the threshold gives an invalid
    // rect, which chargingDigitsHaveFixedWidths checks for.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Pixels of alpha 60 or less count as blank, so faint antialiased edges do not widen
            // the ink box.
            if (qAlpha(image.pixel(x, y)) > 60)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The mean colour of the drawn pixels in columns [from, to).
QColor meanInk(const QImage &image, int from, int to)
{
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = from; x < to; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only near-opaque pixels count, so the averaged hue is not pulled toward the
            // transparent background at glyph edges.
            if (c.alpha() < 200)
                continue;
            r += c.redF(), g += c.greenF(), b += c.blueF();
            ++n;
        }
    }
    // With no qualifying pixel this gives an invalid QColor rather than dividing by zero.
    return n ? QColor::fromRgbF(float(r / n), float(g / n), float(b / n)) : QColor();
}

QString rgb(const QColor &c)
{
    return c.name();
}

}

class CompactViewsTest : public QObject {
    Q_OBJECT

private:
    // The compact item of the alert, 185 points of notch between its sides.
    QQuickItem *show(const NotchAlert &alert)
    {
        // The alert is shown for 60 clock units so it stays current while the view renders and is
        // grabbed.
        m_island.alerts.show(alert, 60);
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&m_engine, QUrl("qrc:/Vanto/Notch/qml/CompactActivityView.qml"));
        if (!component.isReady())
            qFatal("%s", qPrintable(component.errorString()));
        // The row is 185 points of notch plus one side on each end; the window's 500 px width
        // leaves room for the whole row.
        m_row.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{"model", QVariant::fromValue(&m_island.compact)}, {"notchWidth", 185.0}, {"height", 32.0}})));
        m_window = std::make_unique<QQuickWindow>();
        m_window->setColor(Qt::transparent);
        m_window->resize(500, 32);
        m_row->setParentItem(m_window->contentItem());
        m_window->show();
        // Grabbing needs an exposed window with a scene graph; failing here stops the run instead
        // of letting an empty image reach the assertions.
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qFatal("The window was never exposed");
        return m_row.get();
    }

    // One side of the shown item, as drawn.
    QImage grabSide(bool trailing)
    {
        const QSharedPointer<QQuickItemGrabResult> result = m_row->grabToImage();
        QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
        if (!ready.wait(5000))
            qFatal("The compact item was never grabbed");
        // Converting to ARGB32 gives inkOf and meanInk a known pixel format whatever the renderer
        // produced.
        const QImage row = result->image().convertToFormat(QImage::Format_ARGB32);
        const int side = int(m_island.compact.sideWidth());
        // The trailing side starts after the leading side and the 185-point gap: with a side width
        // of 66, it is copied from x 251.
        return row.copy(trailing ? side + 185 : 0, 0, side, row.height());
    }

    QQuickItem *symbol() const { return findItem(m_row.get(), "alertSymbol"); }

    CompactIsland m_island;
    QQmlEngine m_engine;
    std::unique_ptr<QQuickItem> m_row;
    std::unique_ptr<QQuickWindow> m_window;

private Q_SLOTS:
    void initTestCase()
    {
        // The software renderer makes grabs work without a GPU, and setDefaultAlphaBuffer keeps
        // the transparent window's alpha so inkOf can tell drawn pixels from background.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickWindow::setDefaultAlphaBuffer(true);
    }

    void cleanup()
    {
        // The row goes first, while the window it is parented to still exists.
        m_row.reset();
        m_window.reset();
        // A zero-length unlocked alert followed by a one-unit clock step leaves the shared alert
        // center empty for the next test.
        m_island.alerts.show(NotchAlert::unlocked(), 0);
        m_island.clock.advance(1);
    }

    // 11.5 px: digits of the usual sans are 0.73 of the size high.
    void alertTextIsElevenAndAHalfPixels()
    {
        show(NotchAlert::charging(80));
        const QRect ink = inkOf(grabSide(true));
        // 11.5 × 0.73 is about 8.4 px, so 7 to 10 allows for rounding and antialiasing.
        QVERIFY2(ink.height() >= 7 && ink.height() <= 10, QByteArray::number(ink.height()));
    }

    void accentGradientsRunFromTheFirstToTheLastAccent_data()
    {
        QTest::addColumn<NotchAlert>("alert");
        QTest::addColumn<bool>("trailing");
        QTest::newRow("headphones: the text")
            << NotchAlert::headphonesConnected(HeadphoneKind::AirPods) << true;
        QTest::newRow("timer finished: the symbol") << NotchAlert::timerFinished(TimerKind::Custom) << false;
    }

    // Aurora: green on the leading side, purple on the trailing one.
    void accentGradientsRunFromTheFirstToTheLastAccent()
    {
        QFETCH(NotchAlert, alert);
        QFETCH(bool, trailing);
        m_island.settings.setTheme(NotchTheme::aurora);
        show(alert);
        const QImage side = grabSide(trailing);
        const QRect ink = inkOf(side);
        // Leading and trailing quarters of the ink width are averaged: with ink 40 px wide
        // starting at x 10, the leading colour comes from columns 10 to 19.
        const QColor leading = meanInk(side, ink.left(), ink.left() + ink.width() / 4);
        const QColor trailingInk = meanInk(side, ink.right() + 1 - ink.width() / 4, ink.right() + 1);
        // Green must beat red by more than 60; at the trailing end, red and blue must both beat
        // green, which the test takes as purple.
        QVERIFY2(leading.green() > leading.red() + 60, qPrintable(rgb(leading)));
        QVERIFY2(trailingInk.red() > trailingInk.green() && trailingInk.blue() > trailingInk.green(),
            qPrintable(rgb(trailingInk)));
    }

    // Aurora's middle hue is its blue: the full bar shows it at its middle.
    void levelBarKeepsEveryAccentHue()
    {
        m_island.settings.setTheme(NotchTheme::aurora);
        // A level of 1 fills the bar, so the centre of the ink lies on the gradient's midpoint.
        show(NotchAlert::volume({1, false}));
        const QImage side = grabSide(true);
        const QRect ink = inkOf(side);
        const QColor middle = side.pixelColor(ink.center());
        // The middle pixel's red must be within 19 of 89, and its blue must be above 235.
        QVERIFY2(qAbs(middle.red() - 89) < 20 && middle.blue() > 235, qPrintable(rgb(middle)));
    }

    // With a font whose "1" is narrower than its "8", the percentage keeps
    // its place: the text is as wide for 11 as for 88.
    void chargingDigitsHaveFixedWidths()
    {
        // The font file is read from the directory in the VANTO_FIXTURES environment variable.
        const int font = QFontDatabase::addApplicationFont(
            qEnvironmentVariable("VANTO_FIXTURES") + "/fonts/ProportionalDigits.ttf");
        QVERIFY(font >= 0);
        const QFont before = QGuiApplication::font();
        QGuiApplication::setFont(QFont(QFontDatabase::applicationFontFamilies(font).first()));
        show(NotchAlert::charging(11));
        const QRect eleven = inkOf(grabSide(true));
        // The already-created view picks up the new alert through its model, so it is grabbed
        // again without calling show.
        m_island.alerts.show(NotchAlert::charging(88), 60);
        const QRect eightyEight = inkOf(grabSide(true));
        // The application font is restored and the font removed before the comparisons, because a
        // failing QCOMPARE returns early and would skip these lines.
        QGuiApplication::setFont(before);
        QFontDatabase::removeApplicationFont(font);

        QVERIFY(eleven.isValid());
        // Equal right edges mean the wider "88" did not push the trailing edge of the text.
        QCOMPARE(eleven.right(), eightyEight.right());
    }

    void symbolBouncesWhenTheAlertValueChanges()
    {
        show(NotchAlert::charging(40));
        QVERIFY(symbol());
        m_island.alerts.show(NotchAlert::charging(41), 60);
        // QTRY polls while the event loop runs, so the bounce must first rise above 1.05 and then
        // settle back to exactly 1.
        QTRY_VERIFY(symbol()->scale() > 1.05);
        QTRY_COMPARE(symbol()->scale(), 1.0);
    }

    void volumeSymbolIsReplacedWhenItChanges()
    {
        show(NotchAlert::volume({0.2, false}));
        QVERIFY(symbol());
        m_island.alerts.show(NotchAlert::volume({0.3, false}), 60);
        // Right after the change from 0.2 to 0.3 the scale is still 1, so a new volume value alone
        // does not start the replacement animation.
        QCOMPARE(symbol()->scale(), 1.0); // one wave still
        m_island.alerts.show(NotchAlert::volume({0.5, false}), 60);
        // Going to 0.5 swaps the symbol, which shrinks it below 0.9 before it settles at 1.
        QTRY_VERIFY(symbol()->scale() < 0.9);
        QTRY_COMPARE(symbol()->scale(), 1.0);
    }

    void sidesFrameTheNotchAndTheBarStaysInItsTrack()
    {
        CompactIsland f;
        // A structured binding must name every member, so the fixture has exactly these eight
        // members in this order.
        auto &[clock, motion, defaults, settings, alerts, registry, island, model] = f;
        // The level of 1.5 is above a full bar.
        alerts.show(NotchAlert::volume({1.5, false}), 1.5);

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine, QUrl("qrc:/Vanto/Notch/qml/CompactActivityView.qml"));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> view(component.createWithInitialProperties(
            {{"model", QVariant::fromValue(&model)}, {"notchWidth", 185.0}, {"height", 32.0}}));
        QVERIFY2(view, qPrintable(component.errorString()));
        auto *row = qobject_cast<QQuickItem *>(view.get());
        // 317 is 185 points of notch plus two sides of 66. QTRY waits because the width can settle
        // after creation.
        QTRY_COMPARE(row->implicitWidth(), 317.0);

        QQuickItem *fill = findItem(row, "fill");
        QVERIFY(fill);
        // Even at a level of 1.5 the fill is 40 wide, the width the test expects of the bar's
        // track.
        QCOMPARE(fill->width(), 40.0);
    }
};

VANTO_TEST_MAIN(CompactViewsTest)
#include "CompactViewsTest.moc"
