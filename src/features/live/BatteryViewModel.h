#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppSettings;
class BatteryService;

// The battery indicator in the island's header: the level, its glyph and the
// glyph's colour. Nothing shows while no battery level is known.
class BatteryViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by BatteryViews")
    Q_PROPERTY(bool hasLevel READ hasLevel NOTIFY changed)
    Q_PROPERTY(QString levelText READ levelText NOTIFY changed)
    Q_PROPERTY(QString symbolName READ symbolName NOTIFY changed)
    Q_PROPERTY(QVariantList glyphColors READ glyphColors NOTIFY changed)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY changed)

public:
    enum class GlyphPaint { Red, Secondary, AccentGradient };

    BatteryViewModel(BatteryService &service, AppSettings &settings, QObject *parent = nullptr);

    static QString symbolName(std::optional<int> level, bool isCharging, bool isPluggedIn);
    static GlyphPaint glyphPaint(int level, bool isCharging, bool isPluggedIn);

    bool hasLevel() const;
    QString levelText() const;
    QString symbolName() const;
    GlyphPaint glyphPaint() const;
    // One colour, or the accent colours for a leading-to-trailing gradient.
    QVariantList glyphColors() const;
    QString accessibilityLabel() const;

Q_SIGNALS:
    void changed();

private:
    BatteryService &m_service;
    AppSettings &m_settings;
};
