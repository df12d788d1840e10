#pragma once

#include "notch/NotchAlert.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// How AlertCompactView draws an alert: a symbol on the leading side, a text or
// a level bar on the trailing side.
class AlertAppearance {
    Q_GADGET
    QML_VALUE_TYPE(alertAppearance)
    Q_PROPERTY(QString symbolName MEMBER symbolName CONSTANT)
    Q_PROPERTY(Paint symbolPaint MEMBER symbolPaint CONSTANT)
    Q_PROPERTY(SymbolEffect symbolEffect MEMBER symbolEffect CONSTANT)
    Q_PROPERTY(bool bounces READ bounces CONSTANT)
    Q_PROPERTY(bool replacesSymbol READ replacesSymbol CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(Paint textPaint MEMBER textPaint CONSTANT)
    Q_PROPERTY(bool tabularDigits MEMBER tabularDigits CONSTANT)
    Q_PROPERTY(bool showsLevelBar MEMBER showsLevelBar CONSTANT)
    Q_PROPERTY(double barFraction MEMBER barFraction CONSTANT)
    Q_PROPERTY(QString levelText MEMBER levelText CONSTANT)

public:
    enum class Paint { White, Green, AccentGradient };
    Q_ENUM(Paint)
    // Bounce plays whenever the alert value changes; Replace cross-fades a new symbol.
    enum class SymbolEffect { None, Bounce, Replace };
    Q_ENUM(SymbolEffect)

    static AlertAppearance of(const NotchAlert &alert);

    bool bounces() const { return symbolEffect == SymbolEffect::Bounce; }
    bool replacesSymbol() const { return symbolEffect == SymbolEffect::Replace; }

    QString symbolName;
    Paint symbolPaint = Paint::White;
    SymbolEffect symbolEffect = SymbolEffect::None;
    QString text;
    Paint textPaint = Paint::White;
    // Digits of one width, so a changing number keeps its place.
    bool tabularDigits = false;
    bool showsLevelBar = false;
    // The bar's fill, kept within 0...1 even for an amplified volume.
    double barFraction = 0;
    // The bar's accessibility value: the level as a whole percentage.
    QString levelText;

    friend bool operator==(const AlertAppearance &, const AlertAppearance &) = default;
};
