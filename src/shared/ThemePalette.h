#pragma once

#include "shared/AppSettings.h"
#include "shared/NotchTheme.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The theme as views see it. Views that no island or preview configured read
// aurora. `theme` is the stored text of a NotchTheme; following `settings`
// keeps it equal to AppSettings.theme.
class ThemePalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString theme READ themeText WRITE setThemeText NOTIFY themeChanged)
    Q_PROPERTY(AppSettings *settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY themeChanged)
    Q_PROPERTY(QVariantList accentColors READ accentColors NOTIFY themeChanged)
    Q_PROPERTY(QColor firstAccent READ firstAccent NOTIFY themeChanged)
    Q_PROPERTY(QColor accentStart READ accentStart NOTIFY themeChanged)
    Q_PROPERTY(QColor accentMiddle READ accentMiddle NOTIFY themeChanged)
    Q_PROPERTY(QColor accentEnd READ accentEnd NOTIFY themeChanged)
    Q_PROPERTY(QVariantList gradientColors READ gradientColors NOTIFY themeChanged)
    Q_PROPERTY(QVariantList backgroundTintColors READ backgroundTintColors NOTIFY themeChanged)
    Q_PROPERTY(QVariantList borderGradientColors READ borderGradientColors NOTIFY themeChanged)
    Q_PROPERTY(QPointF gradientStart READ gradientStart CONSTANT)
    Q_PROPERTY(QPointF gradientEnd READ gradientEnd CONSTANT)
    Q_PROPERTY(QColor themedFill READ themedFill NOTIFY themeChanged)
    Q_PROPERTY(QColor primaryText READ primaryText CONSTANT)
    Q_PROPERTY(QColor secondaryText READ secondaryText CONSTANT)
    Q_PROPERTY(QColor tertiaryText READ tertiaryText CONSTANT)

public:
    explicit ThemePalette(QObject *parent = nullptr);

    NotchTheme theme() const { return m_theme; }
    void setTheme(NotchTheme theme);
    QString themeText() const;
    // Text that names no theme reads as aurora, like a missing setting.
    void setThemeText(const QString &text);
    AppSettings *settings() const { return m_settings; }
    void setSettings(AppSettings *settings);

    QString displayName() const;
    QVariantList accentColors() const;
    QColor firstAccent() const;
    // The accent gradient sampled at its start, middle and end: with at most
    // three evenly spaced colours, three stops draw it exactly.
    QColor accentStart() const;
    QColor accentMiddle() const;
    QColor accentEnd() const;
    QVariantList gradientColors() const;
    QVariantList backgroundTintColors() const;
    QVariantList borderGradientColors() const;
    // Both the swatch and the background tint run from the top-leading to the
    // bottom-trailing corner, in unit coordinates.
    QPointF gradientStart() const { return {0, 0}; }
    QPointF gradientEnd() const { return {1, 1}; }
    QColor themedFill() const;
    QColor primaryText() const;
    QColor secondaryText() const;
    QColor tertiaryText() const;

    // The colour of a gradient with evenly spaced stops at `position` (0...1).
    static QColor sample(const QList<QColor> &colors, double position);

Q_SIGNALS:
    void themeChanged();
    void settingsChanged();

private:
    void followSettings();

    NotchTheme m_theme = NotchTheme::aurora;
    QPointer<AppSettings> m_settings;
};
