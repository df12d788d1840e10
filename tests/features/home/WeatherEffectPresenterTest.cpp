/*
 * Checks the weather effect presenter and its view model against fakes for the clock, the
 * reduce-motion setting, screens, the pointer and panel windows. Each test builds an Effects
 * bundle whose window factory records the screen frame and summary it was asked for and returns a
 * plain QObject. Ownership of that object passes to the presenter, so a QPointer to it turning
 * null shows the effect was taken down. Time moves only when a test advances the fake clock, which
 * makes the three-second lifetime, replacement by a second request and dismissal exact to the
 * step.
 */
#include "features/home/WeatherEffectPresenter.h"
#include "fakes/FakeClock.h"
#include "fakes/FakePanelWindows.h"
#include "fakes/FakePointerMonitor.h"
#include "fakes/FakeReduceMotion.h"
#include "fakes/FakeScreens.h"
#include "fakes/GeometryToString.h"
#include "features/home/WeatherEffectViewModel.h"

#include <QPointer>
#include <QTest>

namespace {

// Two side-by-side screens: the right one starts at x 1920, where the left one ends, and is
// taller. So (2000, 1300) lies only on the right screen, and (2000, 1450) lies below both.
const Rect leftScreen {0, 0, 1920, 1080};
const Rect rightScreen {1920, 0, 2560, 1440};

// The visible frame is set equal to the frame, so the screen reserves no area of its own.
ScreenInfo screenAt(quint32 number, const Rect &frame)
{
    ScreenInfo info;
    info.number = number;
    info.frame = frame;
    info.visibleFrame = frame;
    return info;
}

// The presenter with the windows it makes recorded: each is a plain object
// that lives as long as the effect's window would.
struct Effects {
    FakeClock clock;
    FakeReduceMotion reduceMotion;
    FakeScreens screens;
    FakePointerMonitor pointer;
    FakePanelWindows windows;
    QList<Rect> madeOn;
    QList<WeatherEffectSummary> shown;
    QList<QPointer<QObject>> panels;
    // The presenter is declared after every fake and list it refers to, so they are built before
    // it and destroyed after it. Moving this member up would hand it references to members not yet
    // constructed.
    WeatherEffectPresenter presenter {{reduceMotion, screens, pointer, windows}, clock,
        [this](const Rect &screen, const WeatherEffectSummary &summary) {
            madeOn << screen;
            shown << summary;
            // Only a weak QPointer is kept here and the unique_ptr goes to the presenter, so the
            // entry turns null once the presenter destroys the panel.
            auto panel = std::make_unique<QObject>();
            panels << panel.get();
            return panel;
        }};

    Effects()
    {
        // Screen 1 is listed first; the between-screens row expects that screen when the pointer
        // is on neither.
        screens.set({screenAt(1, leftScreen), screenAt(2, rightScreen)});
        // By default the pointer rests over the left screen.
        pointer.setLocation({100, 100});
    }

    // value() gives a null pointer for an index that was never made, so asking about panel 1
    // before a second effect exists reads as not shown.
    bool isShown(int panel) const { return panels.value(panel) != nullptr; }
};

const WeatherEffectSummary rainInBerlin {WeatherKind::rain, "12°", "Berlin"};
// No place, so this summary's subtitle is the bare label.
const WeatherEffectSummary snowNowhere {WeatherKind::snow, "-1°", std::nullopt};

}

class WeatherEffectPresenterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void playsThreeSecondsOnTheScreenUnderThePointer_data()
    {
        QTest::addColumn<Point>("pointer");
        QTest::addColumn<Rect>("screen");
        QTest::newRow("first screen") << Point {100, 100} << leftScreen;
        QTest::newRow("second screen") << Point {2000, 1300} << rightScreen;
        // (2000, 1450) is past the right screen's 1440 height and past the left screen's width, so
        // it falls back to screen 1.
        QTest::newRow("between screens: the primary") << Point {2000, 1450} << leftScreen;
    }

    void playsThreeSecondsOnTheScreenUnderThePointer()
    {
        QFETCH(Point, pointer);
        QFETCH(Rect, screen);
        Effects e;
        e.pointer.setLocation(pointer);
        e.presenter.present(rainInBerlin);
        QCOMPARE(e.madeOn, QList<Rect> {screen});
        QCOMPARE(e.shown, QList<WeatherEffectSummary> {rainInBerlin});
        QVERIFY(e.presenter.isPresenting());
        // 2.99 s plus 0.01 s lands exactly on 3 s. The panel is still up just before that, and at
        // 3 s it is gone with no timer left pending on the clock.
        e.clock.advance(2.99);
        QVERIFY(e.isShown(0));
        e.clock.advance(0.01);
        QVERIFY(!e.isShown(0));
        QVERIFY(!e.presenter.isPresenting());
        QVERIFY(!e.clock.hasPending());
    }

    // Refused, a request leaves an effect already playing alone.
    void isNotShownUnderReduceMotionNorWithoutACompositorNorAScreen_data()
    {
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<bool>("compositor");
        QTest::addColumn<bool>("screens");
        QTest::newRow("reduce motion") << true << true << true;
        QTest::newRow("no compositor") << false << false << true;
        QTest::newRow("no screen") << false << true << false;
    }

    void isNotShownUnderReduceMotionNorWithoutACompositorNorAScreen()
    {
        QFETCH(bool, reduceMotion);
        QFETCH(bool, compositor);
        QFETCH(bool, screens);
        Effects e;
        // An effect is started and 1 s passes first, so the refused request can be seen not to
        // disturb it: it still ends after 2 s more, at its own 3 s.
        e.presenter.present(rainInBerlin);
        e.clock.advance(1);
        e.reduceMotion.set(reduceMotion);
        e.windows.setHasCompositor(compositor);
        if (!screens)
            e.screens.set({});
        e.presenter.present(snowNowhere);
        // Still one panel: the factory was never called for the snow request.
        QCOMPARE(e.panels.size(), 1);
        QVERIFY(e.isShown(0));
        e.clock.advance(2);
        QVERIFY(!e.isShown(0));
    }

    void aSecondClickReplacesTheEffectAndPlaysItsFullTime()
    {
        Effects e;
        e.presenter.present(rainInBerlin);
        e.clock.advance(2);
        // Replacing at 2 s destroys the first panel at once. The second then lasts a full 3 s from
        // that point, not the 1 s the first had left.
        e.presenter.present(snowNowhere);
        QVERIFY(!e.isShown(0));
        QVERIFY(e.isShown(1));
        e.clock.advance(2.9);
        QVERIFY(e.isShown(1));
        e.clock.advance(0.1);
        QVERIFY(!e.isShown(1));
    }

    void dismissRemovesItAtOnceAndIsHarmlessWithout()
    {
        Effects e;
        // Dismissing with nothing shown must do nothing.
        e.presenter.dismiss();
        e.presenter.present(rainInBerlin);
        e.presenter.dismiss();
        QVERIFY(!e.isShown(0));
        // Dismissal also cancels the pending end timer, so it cannot fire later on a new effect.
        QVERIFY(!e.clock.hasPending());
        e.presenter.dismiss();
        QVERIFY(!e.presenter.isPresenting());
    }

    void theSubtitleNamesThePlaceWhenThereIsOne_data()
    {
        QTest::addColumn<std::optional<QString>>("place");
        QTest::addColumn<QString>("subtitle");
        // The place follows the label after a middle dot; an empty place is treated the same as no
        // place.
        QTest::newRow("place") << std::optional<QString>("Berlin") << "Rain \u00b7 Berlin";
        QTest::newRow("empty place") << std::optional<QString>("") << "Rain";
        QTest::newRow("no place") << std::optional<QString>() << "Rain";
    }

    void theSubtitleNamesThePlaceWhenThereIsOne()
    {
        QFETCH(std::optional<QString>, place);
        QFETCH(QString, subtitle);
        QCOMPARE((WeatherEffectSummary {WeatherKind::rain, "12°", place}.subtitle()), subtitle);
    }

    // Each frame reads the clock: faded in at 0.4 s, out from 2.3 s, gone at 3 s.
    void theViewFollowsTheClock()
    {
        FakeClock clock;
        WeatherEffectViewModel model(rainInBerlin, clock);
        QCOMPARE(model.kind(), int(WeatherKind::rain));
        QCOMPARE(model.symbolName(), "cloud.rain.fill");
        QCOMPARE(model.subtitle(), "Rain \u00b7 Berlin");
        // A tick at time zero gives the starting frame: fully transparent, with the card at 80 %
        // scale.
        model.tick();
        QCOMPARE(model.opacity(), 0.0);
        QCOMPARE(model.cardScale(), 0.8);
        // The steps add up to times of 0.2, 0.4, 2.3, 2.65 and 3.0 s. Opacity is 0.5 on the way
        // in, full at 0.4, still full at 2.3, 0.5 on the way out and zero at 3.0.
        const QList<std::pair<double, double>> frames {
            {0.2, 0.5}, {0.2, 1.0}, {1.9, 1.0}, {0.35, 0.5}, {0.35, 0.0}};
        for (const auto &[step, opacity] : frames) {
            clock.advance(step);
            model.tick();
            // Compared within 1e-9 because the summed steps are not exact in binary; on failure
            // the message shows the model's own time.
            QVERIFY2(qAbs(model.opacity() - opacity) < 1e-9, QByteArray::number(model.time()));
        }
    }
};

VANTO_TEST_MAIN(WeatherEffectPresenterTest)
#include "WeatherEffectPresenterTest.moc"
