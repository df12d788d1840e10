/*
 * Builds the two fixed cubic-bezier curves; every spring curve comes from its Spring.
 */
#include "shared/Motion.h"

#include <QPointF>

namespace {
// The standard cubic timing curves: ease-in-out (0.42, 0, 0.58, 1), ease-in (0.42, 0, 1, 1).
QEasingCurve cubic(QPointF c1, QPointF c2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // One segment from (0, 0) to (1, 1), with c1 and c2 as its control points.
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}
}

QEasingCurve Motion::sharedEasing()
{
    return cubic({0.42, 0}, {0.58, 1});
}

QEasingCurve Motion::contentHideEasing()
{
    return cubic({0.42, 0}, {1, 1});
}
