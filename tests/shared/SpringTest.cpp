/*
 * Checks Spring against the closed form of a damped spring. Every Motion preset, and one
 * critically damped spring, must start at 0 and stay within Spring::settleTolerance of 1 from
 * settlingTime onward. Each must also provide an easing curve over that time that tracks position
 * to within 0.01. The file also checks the size of the under-damped overshoot and the shape of
 * Motion's shared and content-hide curves.
 */
#include "shared/Motion.h"

#include <QTest>
#include <cmath>

class SpringTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void presets_data()
    {
        QTest::addColumn<double>("response");
        QTest::addColumn<double>("damping");
        const Spring presets[] = {Motion::islandOpen, Motion::contentReveal, Motion::islandClose,
            Motion::compactActivity, Motion::tabSelection};
        for (const auto &s : presets) {
            QTest::addRow("response %.2f, damping %.2f", s.response(), s.dampingFraction())
                << s.response() << s.dampingFraction();
        }
        QTest::newRow("critically damped") << 0.5 << 1.0;
    }

    void presets()
    {
        QFETCH(double, response);
        QFETCH(double, damping);
        const Spring spring(response, damping);
        const double settle = spring.settlingTime();
        QCOMPARE(spring.position(0), 0.0);
        QVERIFY(settle > 0 && settle < 2);
        QCOMPARE(spring.durationMs(), int(std::lround(settle * 1000)));
        // Sampled every 5 ms from the settling time up to four times that time, the spring must
        // stay within tolerance.
        for (double t = settle; t < settle * 4; t += 0.005)
            QVERIFY(std::abs(spring.position(t) - 1) <= Spring::settleTolerance);

        const QEasingCurve curve = spring.easingCurve();
        QCOMPARE(curve.valueForProgress(0), 0.0);
        QCOMPARE(curve.valueForProgress(1), 1.0);
        for (int i = 1; i < 100; ++i) {
            // Progress s corresponds to time s times settle, so the curve is the spring's motion
            // stretched to unit duration.
            const double s = i / 100.0;
            QVERIFY2(std::abs(curve.valueForProgress(s) - spring.position(s * settle)) < 0.01,
                qPrintable(QString::number(s)));
        }
    }

    void underDampedSpringsOvershootOnce()
    {
        const Spring spring = Motion::islandOpen;
        // Peak time is π divided by the damped angular frequency (2π/response)·√(1−ζ²), with ζ =
        // 0.78 for islandOpen. The overshoot exp(−ζπ/√(1−ζ²)) works out to exp(−2.450/0.626),
        // about 0.02, so the peak is near 1.02.
        const double peakTime = M_PI / (2 * M_PI / spring.response() * std::sqrt(1 - 0.78 * 0.78));
        const double overshoot = std::exp(-0.78 * M_PI / std::sqrt(1 - 0.78 * 0.78));
        QVERIFY(std::abs(spring.position(peakTime) - (1 + overshoot)) < 1e-9);
        double peak = 0;
        for (int i = 0; i <= 200; ++i)
            peak = std::max(peak, spring.easingCurve().valueForProgress(i / 200.0));
        QVERIFY(peak > 1.01);
        QVERIFY(std::abs(peak - (1 + overshoot)) < 0.01);
    }

    void criticalDampingNeverOvershoots()
    {
        const Spring spring(0.5, 1.0);
        for (double t = 0; t < 2; t += 0.01)
            QVERIFY(spring.position(t) <= 1);
    }

    void sharedEaseInOutIsSymmetric()
    {
        const QEasingCurve curve = Motion::sharedEasing();
        QCOMPARE(Motion::sharedDuration(), 180);
        QVERIFY(std::abs(curve.valueForProgress(0.5) - 0.5) < 1e-3);
        // Symmetry about the midpoint: the values at 0.2 and 0.8 sum to 1.
        QVERIFY(std::abs(curve.valueForProgress(0.2) + curve.valueForProgress(0.8) - 1) < 1e-3);
        // Halfway through, content hiding is still below 0.35 of its way, so it starts slowly.
        QVERIFY(Motion::contentHideEasing().valueForProgress(0.5) < 0.35);
    }
};

VANTO_TEST_GUILESS_MAIN(SpringTest)
#include "SpringTest.moc"
