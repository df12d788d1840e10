/*
 * Checks BatteryViewModel's static mappings from level, charging and plugged-in state to a glyph
 * name and a glyph paint. It then checks the live model, driven through BatteryService by a
 * FakePowerSource. The last test reads the model right after each port.set(), so changes are
 * expected to reach it at once.
 */
#include "features/live/BatteryViewModel.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakePowerSource.h"
#include "features/live/BatteryService.h"
#include "notch/NotchAlertCenter.h"
#include "shared/AppSettings.h"
#include "shared/NotchTheme.h"
#include "shared/Symbols.h"

#include <QTest>

using Paint = BatteryViewModel::GlyphPaint;

class BatteryViewModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // On battery and not charging, 13, 38, 63 and 88 are the first levels of the 25, 50, 75 and
    // 100 percent glyphs, so 12 still shows empty. Charging at 30, or plugged in at 100, shows the
    // bolt glyph instead.
    void glyphByLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("charging");
        QTest::addColumn<bool>("pluggedIn");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("12") << 12 << false << false << "battery.0percent";
        QTest::newRow("13") << 13 << false << false << "battery.25percent";
        QTest::newRow("37") << 37 << false << false << "battery.25percent";
        QTest::newRow("38") << 38 << false << false << "battery.50percent";
        QTest::newRow("62") << 62 << false << false << "battery.50percent";
        QTest::newRow("63") << 63 << false << false << "battery.75percent";
        QTest::newRow("87") << 87 << false << false << "battery.75percent";
        QTest::newRow("88") << 88 << false << false << "battery.100percent";
        QTest::newRow("charging") << 30 << true << false << "battery.100percent.bolt";
        QTest::newRow("plugged in, full") << 100 << false << true << "battery.100percent.bolt";
    }

    void glyphByLevel()
    {
        QFETCH(int, level);
        QFETCH(bool, charging);
        QFETCH(bool, pluggedIn);
        QFETCH(QString, symbol);
        QCOMPARE(BatteryViewModel::symbolName(level, charging, pluggedIn), symbol);
        // Every name the mapping returns must also have a path in Symbols.
        QVERIFY(!Symbols::path(symbol).isEmpty());
    }

    // At 20 on battery the glyph is red even while charging, and at 21 it is Secondary. On the
    // adapter, 20 gets the accent gradient, so the plugged-in flag rather than the charging flag
    // lifts the red.
    void glyphPaint_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("charging");
        QTest::addColumn<bool>("pluggedIn");
        QTest::addColumn<Paint>("paint");
        QTest::newRow("20 on battery") << 20 << false << false << Paint::Red;
        QTest::newRow("20 charging on battery") << 20 << true << false << Paint::Red;
        QTest::newRow("20 on the adapter") << 20 << false << true << Paint::AccentGradient;
        QTest::newRow("21 on battery") << 21 << false << false << Paint::Secondary;
        QTest::newRow("80 charging") << 80 << true << true << Paint::AccentGradient;
    }

    void glyphPaint()
    {
        QFETCH(int, level);
        QFETCH(bool, charging);
        QFETCH(bool, pluggedIn);
        QFETCH(Paint, paint);
        QCOMPARE(BatteryViewModel::glyphPaint(level, charging, pluggedIn), paint);
    }

    // With no reading yet, the model has no level but still names the empty glyph. The gradient
    // paint gives as many colours as the theme's accent list, and the secondary paint gives a
    // single colour. The label adds "charging" only while the source reports it.
    void followsTheServiceAndHidesWithoutABattery()
    {
        FakeClock clock;
        FakeDefaultsStore defaults;
        AppSettings settings(defaults, false);
        NotchAlertCenter alerts(clock);
        FakePowerSource port;
        BatteryService service(port, settings, alerts);
        BatteryViewModel model(service, settings);
        service.start();
        QVERIFY(!model.hasLevel());
        QCOMPARE(model.symbolName(), QString("battery.0percent"));

        port.set(QList {PowerSourceInfo {true, 55.0, 100.0, true, true}});
        QVERIFY(model.hasLevel());
        QCOMPARE(model.levelText(), QString("55%"));
        QCOMPARE(model.accessibilityLabel(), QString("Battery 55%, charging"));
        QCOMPARE(model.glyphColors().size(), NotchThemes::accentColors(settings.theme()).size());

        port.set(QList {PowerSourceInfo {true, 55.0, 100.0, false, false}});
        QCOMPARE(model.accessibilityLabel(), QString("Battery 55%"));
        QCOMPARE(model.glyphColors(), QVariantList {NotchThemes::secondaryText()});
    }
};

VANTO_TEST_GUILESS_MAIN(BatteryViewModelTest)
#include "BatteryViewModelTest.moc"
