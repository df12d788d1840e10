#pragma once

#include "shared/Spring.h"

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Every animation curve of the island, defined once. Springs become easing
// curves lasting their settling time; a retargeted animation restarts from
// where it is, without the spring's velocity.
class Motion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QEasingCurve sharedEasing READ sharedEasing CONSTANT)
    Q_PROPERTY(int sharedDuration READ sharedDuration CONSTANT)
    Q_PROPERTY(QEasingCurve contentHideEasing READ contentHideEasing CONSTANT)
    Q_PROPERTY(int contentHideDuration READ contentHideDuration CONSTANT)
    Q_PROPERTY(QEasingCurve islandOpenEasing READ islandOpenEasing CONSTANT)
    Q_PROPERTY(int islandOpenDuration READ islandOpenDuration CONSTANT)
    Q_PROPERTY(QEasingCurve contentRevealEasing READ contentRevealEasing CONSTANT)
    Q_PROPERTY(int contentRevealDuration READ contentRevealDuration CONSTANT)
    Q_PROPERTY(QEasingCurve islandCloseEasing READ islandCloseEasing CONSTANT)
    Q_PROPERTY(int islandCloseDuration READ islandCloseDuration CONSTANT)
    Q_PROPERTY(QEasingCurve compactActivityEasing READ compactActivityEasing CONSTANT)
    Q_PROPERTY(int compactActivityDuration READ compactActivityDuration CONSTANT)
    Q_PROPERTY(QEasingCurve tabSelectionEasing READ tabSelectionEasing CONSTANT)
    Q_PROPERTY(int tabSelectionDuration READ tabSelectionDuration CONSTANT)

public:
    static constexpr Spring islandOpen {0.42, 0.78};
    static constexpr Spring contentReveal {0.36, 0.9};
    static constexpr Spring islandClose {0.32, 0.9};
    static constexpr Spring compactActivity {0.38, 0.82};
    static constexpr Spring tabSelection = islandOpen;

    // The shared ease-in-out of 0.18 s; it replaces every spring under Reduce Motion.
    static QEasingCurve sharedEasing();
    static int sharedDuration() { return 180; }
    // The first stage of closing: an ease-in of 0.09 s, also under Reduce Motion.
    static QEasingCurve contentHideEasing();
    static int contentHideDuration() { return 90; }

    static QEasingCurve islandOpenEasing() { return islandOpen.easingCurve(); }
    static int islandOpenDuration() { return islandOpen.durationMs(); }
    static QEasingCurve contentRevealEasing() { return contentReveal.easingCurve(); }
    static int contentRevealDuration() { return contentReveal.durationMs(); }
    static QEasingCurve islandCloseEasing() { return islandClose.easingCurve(); }
    static int islandCloseDuration() { return islandClose.durationMs(); }
    static QEasingCurve compactActivityEasing() { return compactActivity.easingCurve(); }
    static int compactActivityDuration() { return compactActivity.durationMs(); }
    static QEasingCurve tabSelectionEasing() { return tabSelection.easingCurve(); }
    static int tabSelectionDuration() { return tabSelection.durationMs(); }
};
