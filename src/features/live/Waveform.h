#pragma once

#include <QQuickPaintedItem>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Four capsule bars that rise and fall while animating and stand at their
// lowest otherwise. Redraws twelve times a second, only while animating and
// shown in a window.
class Waveform : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isAnimating READ isAnimating WRITE setAnimating NOTIFY isAnimatingChanged)
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY colorsChanged)
    Q_PROPERTY(bool isTicking READ isTicking NOTIFY isTickingChanged)

public:
    static constexpr int barCount = 4;
    static constexpr double barWidth = 3;
    static constexpr double barSpacing = 2.5;
    static constexpr double restingHeight = 4;

    explicit Waveform(QQuickItem *parent = nullptr);

    bool isAnimating() const { return m_isAnimating; }
    void setAnimating(bool animating);
    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList &colors);
    bool isTicking() const { return m_ticker.isActive(); }

    // Height of one bar at `t` seconds since 1 January 2001 UTC: 4 at rest, 4 to 14 while animating.
    static double barHeight(int bar, double t, bool animating);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void isAnimatingChanged();
    void colorsChanged();
    void isTickingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void updateTicking();
    static double secondsSinceReferenceDate();

    bool m_isAnimating = false;
    QVariantList m_colors;
    QTimer m_ticker;
};
