/*
 * Evaluates the step response of a damped spring in closed form and turns it into an animation
 * duration and a Qt easing curve. settlingTime uses the decay envelope and, near critical damping,
 * a forward search on position. easingCurve samples position and velocity across that settling
 * time.
 */
#include "shared/Spring.h"

#include <QPointF>
#include <cmath>
#include <numbers>

namespace {
// From this damping up the critically damped formulas are used, which also keeps sqrt(1 - z*z)
// away from zero.
constexpr double nearlyCritical = 0.999;
}

double Spring::angularFrequency() const
{
    return 2 * std::numbers::pi / m_response;
}

double Spring::position(double seconds) const
{
    const double w = angularFrequency();
    const double z = m_dampingFraction;
    const double decay = std::exp(-z * w * seconds);
    if (z >= nearlyCritical)
        return 1 - decay * (1 + w * seconds);
    const double root = std::sqrt(1 - z * z);
    const double wd = w * root;
    return 1 - decay * (std::cos(wd * seconds) + z / root * std::sin(wd * seconds));
}

double Spring::velocity(double seconds) const
{
    const double w = angularFrequency();
    const double z = m_dampingFraction;
    const double decay = std::exp(-z * w * seconds);
    if (z >= nearlyCritical)
        return decay * w * w * seconds;
    const double root = std::sqrt(1 - z * z);
    return decay * w / root * std::sin(w * root * seconds);
}

double Spring::settlingTime() const
{
    const double w = angularFrequency();
    const double z = std::min(m_dampingFraction, nearlyCritical);
    // The envelope of the error; past it the motion never leaves the tolerance.
    const double amplitude = 1 / std::sqrt(1 - z * z);
    // Solves amplitude * exp(-z*w*t) = tolerance. Response 1 and damping 0.5 give w ≈ 6.283 and
    // amplitude ≈ 1.155, so t = ln(1155) / 3.14 ≈ 2.25 s.
    double t = std::log(amplitude / settleTolerance) / (z * w);
    if (m_dampingFraction >= nearlyCritical) {
        // The critical form is not bounded by that envelope, so t is stepped forward in 1 ms until
        // position is within tolerance.
        while (1 - position(t) > settleTolerance)
            t += 0.001;
    }
    return t;
}

int Spring::durationMs() const
{
    return int(std::lround(settlingTime() * 1000));
}

QEasingCurve Spring::easingCurve() const
{
    const double total = settlingTime();
    const double h = 1.0 / curveSegments;
    QEasingCurve curve(QEasingCurve::BezierSpline);
    for (int i = 0; i < curveSegments; ++i) {
        const double s0 = i * h;
        const double s1 = s0 + h;
        const double y0 = position(s0 * total);
        const double y1 = i + 1 == curveSegments ? 1.0 : position(s1 * total);
        // Velocity is per second; multiplying by total turns it into slope per unit of normalised
        // time, and a third of it sets each Bézier handle.
        const double slope0 = velocity(s0 * total) * total;
        // The last segment is pinned to 1 with zero slope so the curve ends exactly at its target.
        const double slope1 = i + 1 == curveSegments ? 0.0 : velocity(s1 * total) * total;
        curve.addCubicBezierSegment(QPointF(s0 + h / 3, y0 + slope0 * h / 3),
            QPointF(s1 - h / 3, y1 - slope1 * h / 3), QPointF(s1, y1));
    }
    return curve;
}
