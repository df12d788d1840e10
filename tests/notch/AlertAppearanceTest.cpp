/*
 * Checks how AlertAppearance::of turns each NotchAlert into a symbol, paints, effect, text and
 * level bar, with no window. One table covers the fixed alerts, which never show a level bar. The
 * other covers volume, whose symbol switches at 0.34 and 0.67, whose bar fraction stays within 0
 * to 1, and whose percent text tracks the level. Every symbol named must also have a path in
 * Symbols.
 */
#include "notch/AlertAppearance.h"
#include "shared/Symbols.h"

#include <QTest>

using Paint = AlertAppearance::Paint;
using Effect = AlertAppearance::SymbolEffect;

class AlertAppearanceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The C locale keeps percent texts such as "80%" the same whatever the machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void symbolsAndTexts_data()
    {
        QTest::addColumn<NotchAlert>("alert");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<Paint>("symbolPaint");
        QTest::addColumn<Effect>("effect");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Paint>("textPaint");

        // The row is built as QString because QTest checks that each value's type matches its
        // column, and a plain string literal would not.
        const auto row = [](const char *name, NotchAlert alert, const char *symbol, Paint symbolPaint,
                             Effect effect, const char *text, Paint textPaint) {
            QTest::newRow(name) << alert << QString(symbol) << symbolPaint << effect << QString(text)
                                << textPaint;
        };
        // The three finished timers share symbol, paint and effect, and differ only in the text
        // their kind gives.
        row("timer custom", NotchAlert::timerFinished(TimerKind::Custom), "checkmark.circle.fill",
            Paint::AccentGradient, Effect::None, "Time's up", Paint::White);
        row("timer focus", NotchAlert::timerFinished(TimerKind::Focus), "checkmark.circle.fill",
            Paint::AccentGradient, Effect::None, "Break time", Paint::White);
        row("timer short break", NotchAlert::timerFinished(TimerKind::ShortBreak), "checkmark.circle.fill",
            Paint::AccentGradient, Effect::None, "Break over", Paint::White);
        // The charge level becomes the text, and both symbol and text are green.
        row("charging", NotchAlert::charging(80), "bolt.fill", Paint::Green, Effect::Bounce, "80%",
            Paint::Green);
        row("airpods", NotchAlert::headphonesConnected(HeadphoneKind::AirPods), "airpods", Paint::White,
            Effect::Bounce, "Connected", Paint::AccentGradient);
        row("airpods pro", NotchAlert::headphonesConnected(HeadphoneKind::AirPodsPro), "airpodspro",
            Paint::White, Effect::Bounce, "Connected", Paint::AccentGradient);
        row("airpods max", NotchAlert::headphonesConnected(HeadphoneKind::AirPodsMax), "airpodsmax",
            Paint::White, Effect::Bounce, "Connected", Paint::AccentGradient);
        row("beats", NotchAlert::headphonesConnected(HeadphoneKind::Beats), "beats.headphones", Paint::White,
            Effect::Bounce, "Connected", Paint::AccentGradient);
        row("headphones", NotchAlert::headphonesConnected(HeadphoneKind::Headphones), "headphones",
            Paint::White, Effect::Bounce, "Connected", Paint::AccentGradient);
        row("shelf", NotchAlert::addedToShelf(), "tray.and.arrow.down.fill", Paint::AccentGradient,
            Effect::None, "On Shelf", Paint::White);
        row("unlocked", NotchAlert::unlocked(), "lock.open.fill", Paint::White, Effect::Bounce, "Unlocked",
            Paint::White);
    }

    void symbolsAndTexts()
    {
        QFETCH(NotchAlert, alert);
        const AlertAppearance look = AlertAppearance::of(alert);
        QTEST(look.symbolName, "symbol");
        // A non-empty path means the named symbol is one Symbols can draw.
        QVERIFY(!Symbols::path(look.symbolName).isEmpty());
        QTEST(look.symbolPaint, "symbolPaint");
        QTEST(look.symbolEffect, "effect");
        QTEST(look.text, "text");
        QTEST(look.textPaint, "textPaint");
        // Among these alerts, only volume shows the level bar.
        QVERIFY(!look.showsLevelBar);
    }

    void volumeSymbolAndBar_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("levelText");

        QTest::newRow("silent") << 0.0 << false << "speaker.slash.fill" << 0.0 << "0%";
        // 0.3399 is written as 34% yet keeps the one-wave symbol, so the symbol follows the raw
        // level, not the rounded percent.
        QTest::newRow("just below a third") << 0.3399 << false << "speaker.wave.1.fill" << 0.3399 << "34%";
        QTest::newRow("a third") << 0.34 << false << "speaker.wave.2.fill" << 0.34 << "34%";
        QTest::newRow("just below two thirds") << 0.6699 << false << "speaker.wave.2.fill" << 0.6699 << "67%";
        QTest::newRow("two thirds") << 0.67 << false << "speaker.wave.3.fill" << 0.67 << "67%";
        // Muting wins over the level: 0.8 muted shows the slash symbol, an empty bar and 0%.
        QTest::newRow("muted loud") << 0.8 << true << "speaker.slash.fill" << 0.0 << "0%";
        // Above 1 the bar stops at full, while the text still gives 150%.
        QTest::newRow("amplified") << 1.5 << false << "speaker.wave.3.fill" << 1.0 << "150%";
        // Negative, NaN and infinite levels all read as silence, not as a full bar.
        QTest::newRow("negative") << -0.2 << false << "speaker.slash.fill" << 0.0 << "0%";
        QTest::newRow("not a number") << qQNaN() << false << "speaker.slash.fill" << 0.0 << "0%";
        QTest::newRow("infinite") << qInf() << false << "speaker.slash.fill" << 0.0 << "0%";
    }

    void volumeSymbolAndBar()
    {
        QFETCH(double, level);
        QFETCH(bool, muted);
        const AlertAppearance look = AlertAppearance::of(NotchAlert::volume({level, muted}));
        QTEST(look.symbolName, "symbol");
        QVERIFY(!Symbols::path(look.symbolName).isEmpty());
        QTEST(look.barFraction, "fraction");
        QTEST(look.levelText, "levelText");
        QVERIFY(look.showsLevelBar);
        // Every volume alert swaps its symbol in place, paints it white and has no text, only the
        // level.
        QCOMPARE(look.symbolEffect, Effect::Replace);
        QCOMPARE(look.symbolPaint, Paint::White);
        QVERIFY(look.text.isEmpty());
    }
};

// No window is needed, so the test runs without a GUI.
VANTO_TEST_GUILESS_MAIN(AlertAppearanceTest)
#include "AlertAppearanceTest.moc"
