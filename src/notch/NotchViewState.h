#pragma once

#include "notch/NotchViewModel.h"

#include <QEasingCurve>
#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class CompactActivityModel;

// What the island's root view draws from its view model, settings and compact
// item: the outline it sizes, whether the compact item shows, and the curves
// of the change being drawn. The outline curve is set before the outline
// changes, so a view animating the change reads the curve of its cause.
class NotchViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its island")
    Q_PROPERTY(double outlineWidth READ outlineWidth NOTIFY outlineChanged)
    Q_PROPERTY(double outlineHeight READ outlineHeight NOTIFY outlineChanged)
    Q_PROPERTY(double topCornerRadius READ topCornerRadius NOTIFY outlineChanged)
    Q_PROPERTY(double bottomCornerRadius READ bottomCornerRadius NOTIFY outlineChanged)
    Q_PROPERTY(bool showsCompactActivity READ showsCompactActivity NOTIFY showsCompactActivityChanged)
    Q_PROPERTY(int outlineDuration READ outlineDuration NOTIFY outlineCurveChanged)
    Q_PROPERTY(QEasingCurve outlineEasing READ outlineEasing NOTIFY outlineCurveChanged)
    Q_PROPERTY(int contentDuration READ contentDuration NOTIFY contentCurveChanged)
    Q_PROPERTY(QEasingCurve contentEasing READ contentEasing NOTIFY contentCurveChanged)
    Q_PROPERTY(bool contentReveals READ contentReveals NOTIFY contentCurveChanged)

public:
    struct Outline {
        double width = 0;
        double height = 0;
        double topCornerRadius = 0;
        double bottomCornerRadius = 0;
        friend bool operator==(const Outline &, const Outline &) = default;
    };
    struct Curve {
        int durationMs = 0;
        QEasingCurve easing;
    };

    NotchViewState(NotchViewModel &island, AppSettings &settings, CompactActivityModel &compact,
        QObject *parent = nullptr);

    static Outline outlineFor(
        bool isExpanded, QSizeF notchSize, QSizeF openSize, double closedWidth, double cornerRadius);
    static Curve curveFor(NotchViewModel::Animation animation);

    Outline outline() const { return m_outline; }
    double outlineWidth() const { return m_outline.width; }
    double outlineHeight() const { return m_outline.height; }
    double topCornerRadius() const { return m_outline.topCornerRadius; }
    double bottomCornerRadius() const { return m_outline.bottomCornerRadius; }
    bool showsCompactActivity() const { return m_showsCompactActivity; }
    int outlineDuration() const { return m_outlineCurve.durationMs; }
    QEasingCurve outlineEasing() const { return m_outlineCurve.easing; }
    int contentDuration() const;
    QEasingCurve contentEasing() const;
    // Off under Reduce Motion: the content then only fades.
    bool contentReveals() const;

Q_SIGNALS:
    void outlineChanged();
    void showsCompactActivityChanged();
    void outlineCurveChanged();
    void contentCurveChanged();

private:
    void update(const Curve &curve);
    void onExpandedChanged();
    void onCompactActivityChanged();

    NotchViewModel &m_island;
    AppSettings &m_settings;
    CompactActivityModel &m_compact;
    Outline m_outline;
    bool m_showsCompactActivity = false;
    Curve m_outlineCurve;
};
