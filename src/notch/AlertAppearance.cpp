/*
 * Maps each NotchAlert kind to its look: a symbol name, the paints, a symbol effect and text, plus
 * a level bar for volume. Texts are marked with QT_TRANSLATE_NOOP and translated at use in the
 * AlertCompactView context, so they share the view's translations.
 */
#include "notch/AlertAppearance.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

using Paint = AlertAppearance::Paint;
using Effect = AlertAppearance::SymbolEffect;

QString tr(const char *text)
{
    return QCoreApplication::translate("AlertCompactView", text);
}

AlertAppearance symbolAndText(
    const QString &symbol, Paint symbolPaint, Effect effect, const QString &text, Paint textPaint)
{
    AlertAppearance look;
    look.symbolName = symbol;
    look.symbolPaint = symbolPaint;
    look.symbolEffect = effect;
    look.text = text;
    look.textPaint = textPaint;
    return look;
}

AlertAppearance timerFinished(TimerKind kind)
{
    // The array is indexed by the TimerKind value, so its entries must stay in the enum's order.
    const char *texts[] = {
        QT_TRANSLATE_NOOP("AlertCompactView", "Time's up"),
        QT_TRANSLATE_NOOP("AlertCompactView", "Break time"),
        QT_TRANSLATE_NOOP("AlertCompactView", "Break over"),
    };
    return symbolAndText(
        "checkmark.circle.fill", Paint::AccentGradient, Effect::None, tr(texts[int(kind)]), Paint::White);
}

AlertAppearance charging(int level)
{
    AlertAppearance look = symbolAndText("bolt.fill", Paint::Green, Effect::Bounce,
        tr(QT_TRANSLATE_NOOP("AlertCompactView", "%1%")).arg(level), Paint::Green);
    look.tabularDigits = true;
    return look;
}

QString speakerSymbol(double level)
{
    // A level of 0.2 gets one wave, 0.5 two and 0.7 three; zero or below gets the slashed speaker.
    if (level <= 0)
        return "speaker.slash.fill";
    if (level < 0.34)
        return "speaker.wave.1.fill";
    if (level < 0.67)
        return "speaker.wave.2.fill";
    return "speaker.wave.3.fill";
}

AlertAppearance volume(VolumeLevel volume)
{
    // A muted output shows the slashed speaker and an empty bar whatever its level.
    const bool silent = volume.muted || !(volume.level > 0) || !std::isfinite(volume.level);
    // A NaN level fails level > 0 and an infinite one fails isfinite, so both count as silent and
    // show 0.
    const double level = silent ? 0 : volume.level;
    const QLocale locale;
    AlertAppearance look
        = symbolAndText(speakerSymbol(level), Paint::White, Effect::Replace, {}, Paint::White);
    look.showsLevelBar = true;
    // The bar is clamped while the text is not: a level of 1.2 fills the bar and reads 120 in the
    // locale's percent form.
    look.barFraction = std::clamp(level, 0.0, 1.0);
    // The level is rounded to a whole percent, so 0.456 shows as 46.
    look.levelText = locale.toString(qRound64(level * 100)) + locale.percent();
    return look;
}

AlertAppearance headphonesConnected(HeadphoneKind kind)
{
    // The array is indexed by HeadphoneKind, so its order must match the enum's.
    const char *symbols[] = {"airpods", "airpodspro", "airpodsmax", "beats.headphones", "headphones"};
    return symbolAndText(symbols[int(kind)], Paint::White, Effect::Bounce,
        tr(QT_TRANSLATE_NOOP("AlertCompactView", "Connected")), Paint::AccentGradient);
}

}

AlertAppearance AlertAppearance::of(const NotchAlert &alert)
{
    switch (alert.kind) {
    case NotchAlert::Kind::TimerFinished:
        return timerFinished(alert.timerKind);
    case NotchAlert::Kind::Charging:
        return charging(alert.chargingLevel);
    case NotchAlert::Kind::Volume:
        return volume(alert.volumeLevel);
    case NotchAlert::Kind::HeadphonesConnected:
        return headphonesConnected(alert.headphoneKind);
    case NotchAlert::Kind::AddedToShelf:
        return symbolAndText("tray.and.arrow.down.fill", Paint::AccentGradient, Effect::None,
            tr(QT_TRANSLATE_NOOP("AlertCompactView", "On Shelf")), Paint::White);
    case NotchAlert::Kind::Unlocked:
        return symbolAndText("lock.open.fill", Paint::White, Effect::Bounce,
            tr(QT_TRANSLATE_NOOP("AlertCompactView", "Unlocked")), Paint::White);
    }
    // Reached only for a kind value outside the cases above, and it gives a default-built look.
    return {};
}
