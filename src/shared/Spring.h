#pragma once

#include <QEasingCurve>

// A spring given by its response (seconds per undamped oscillation) and its
// damping fraction: a damped oscillator with angular frequency 2*pi/response
// and damping ratio dampingFraction, released at rest from 0 towards 1.
// Damping at or above critical moves like critical damping.
class Spring {
public:
    constexpr Spring(double response, double dampingFraction)
        : m_response(response), m_dampingFraction(dampingFraction)
    {
    }

    double response() const { return m_response; }
    double dampingFraction() const { return m_dampingFraction; }

    // Closed-form position and velocity (per second) at `seconds` after release.
    double position(double seconds) const;
    double velocity(double seconds) const;
    // When the motion stays within `settleTolerance` of its target for good.
    double settlingTime() const;
    int durationMs() const;
    // The position over normalised time of the settling time, as a cubic
    // Hermite spline through evenly spaced samples; ends exactly at 1.
    QEasingCurve easingCurve() const;

    static constexpr double settleTolerance = 0.001;
    // Qt 6.4 writes past its buffers for splines of more than ten segments.
    static constexpr int curveSegments = 10;

private:
    double angularFrequency() const;

    double m_response;
    double m_dampingFraction;
};
