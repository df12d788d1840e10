/*
 * Checks ThemePalette: each theme's card fill and the opacities of its tint and border gradients,
 * the length of every gradient, the sampled accent stops, the parsing of theme text, and following
 * the theme in AppSettings. The palette either takes a theme directly or follows one from settings
 * until setSettings(nullptr) detaches it. Each test reads the computed colours straight back from
 * the palette after the theme is set.
 */
#include "shared/ThemePalette.h"
#include "fakes/FakeDefaultsStore.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

class ThemePaletteTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fillTintAndBorderRules_data()
    {
        QTest::addColumn<NotchTheme>("theme");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<double>("tintOpacity");
        QTest::addColumn<double>("borderOpacity");
        const auto white = [](double a) { return QColor::fromRgbF(1, 1, 1, float(a)); };
        // classic and liquidGlass fill with translucent white, while aurora fills with its first
        // accent colour. classic's tint and border (0.1, 0.18) are fainter than the other two
        // themes' (0.3, 0.45).
        QTest::newRow("classic: white card, faint tint and border")
            << NotchTheme::classic << white(0.08) << 0.1 << 0.18;
        QTest::newRow("liquidGlass: white card, not its first accent")
            << NotchTheme::liquidGlass << white(0.10) << 0.3 << 0.45;
        QTest::newRow("aurora: first accent card")
            << NotchTheme::aurora << QColor::fromRgbF(0.25f, 0.95f, 0.70f, 0.14f) << 0.3 << 0.45;
    }

    void fillTintAndBorderRules()
    {
        QFETCH(NotchTheme, theme);
        QFETCH(QColor, fill);
        QFETCH(double, tintOpacity);
        QFETCH(double, borderOpacity);
        ThemePalette palette;
        palette.setTheme(theme);
        QCOMPARE(palette.themedFill(), fill);
        for (const auto &c : palette.backgroundTintColors())
            QVERIFY(std::abs(c.value<QColor>().alphaF() - tintOpacity) < 1e-3);
        for (const auto &c : palette.borderGradientColors())
            QVERIFY(std::abs(c.value<QColor>().alphaF() - borderOpacity) < 1e-3);
    }

    void everyGradientHasTwoOrThreeStops()
    {
        // Three sampled stops draw the accent gradient exactly only up to three colours.
        for (const auto theme : allCases<NotchTheme>()) {
            ThemePalette palette;
            palette.setTheme(theme);
            for (const auto &list : {palette.accentColors(), palette.gradientColors(),
                     palette.backgroundTintColors(), palette.borderGradientColors()}) {
                // The theme text in the failure message identifies which theme broke the rule.
                QVERIFY2(list.size() >= 2 && list.size() <= 3, qPrintable(palette.themeText()));
            }
        }
    }

    void accentStopsSampleTheGradient()
    {
        ThemePalette palette;
        palette.setTheme(NotchTheme::classic);
        QCOMPARE(palette.accentStart(), QColor(Qt::white));
        QCOMPARE(palette.accentMiddle(), QColor::fromRgbF(0.86f, 0.86f, 0.86f));
        QCOMPARE(palette.accentEnd(), QColor::fromRgbF(0.72f, 0.72f, 0.72f));
        palette.setTheme(NotchTheme::aurora);
        QCOMPARE(palette.accentMiddle(), QColor::fromRgbF(0.35f, 0.55f, 1.00f));
    }

    void unsetOrUnknownThemeReadsAurora()
    {
        ThemePalette palette;
        // A new palette reads aurora. Theme text matches only the exact lower-case name, so
        // "Sunset" falls back to aurora.
        QCOMPARE(palette.themeText(), QStringLiteral("aurora"));
        palette.setThemeText(QStringLiteral("sunset"));
        QCOMPARE(palette.theme(), NotchTheme::sunset);
        palette.setThemeText(QStringLiteral("Sunset"));
        QCOMPARE(palette.theme(), NotchTheme::aurora);
    }

    void followsTheSettingsTheme()
    {
        FakeDefaultsStore store({{"theme", "ocean"}});
        AppSettings settings(store, true);
        ThemePalette palette;
        QSignalSpy changes(&palette, &ThemePalette::themeChanged);
        palette.setSettings(&settings);
        QCOMPARE(palette.theme(), NotchTheme::ocean);
        settings.setTheme(NotchTheme::lime);
        QCOMPARE(palette.theme(), NotchTheme::lime);
        // Two changes: attaching moved the theme from aurora to ocean, then the setter moved it to
        // lime.
        QCOMPARE(changes.size(), 2);
        palette.setSettings(nullptr);
        // After detaching, changes to the settings no longer reach the palette, which keeps lime.
        settings.setTheme(NotchTheme::candy);
        QCOMPARE(palette.theme(), NotchTheme::lime);
    }
};

VANTO_TEST_GUILESS_MAIN(ThemePaletteTest)
#include "ThemePaletteTest.moc"
