/*
 * Checks NotchViewState against the objects a CompactIsland supplies: the outline it reports
 * closed and open, how wide the closed outline grows for each compact item, which animation
 * duration each outline or content change carries, and how ExpandedContentInsets scale with the
 * corner radius. StateIsland adds a NotchViewState built from the base's island, settings and
 * compact members. Each test drives those members (alerts, registry, clock, motion) and reads the
 * result back from state.
 */
#include "notch/NotchViewState.h"
#include "fakes/CompactIsland.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeReduceMotion.h"
#include "notch/CompactActivityModel.h"
#include "notch/CompactActivitySources.h"
#include "notch/ExpandedContentInsets.h"
#include "notch/NotchAlertCenter.h"
#include "notch/NotchViewModel.h"
#include "shared/AppSettings.h"
#include "shared/Motion.h"

#include <QSignalSpy>
#include <QTest>

namespace {

struct StateIsland : CompactIsland {
    // Initialised after the CompactIsland base, so the island, settings and compact members it is
    // handed already exist.
    NotchViewState state {island, settings, compact};

    void open()
    {
        island.expand();
        // The state is only read after this clock step, so anything the expand leaves waiting on
        // the clock has had its turn.
        clock.advance(0.1);
    }
};

using Outline = NotchViewState::Outline;

}

class NotchViewStateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void outlineIsTheNotchOrTheOpenIsland()
    {
        const QSizeF notch(185, 32), open(480, 162);
        // Closed, the outline takes the given width 317 with the notch's height 32. Open, it takes
        // the open size 480 x 162 and carries the given radius 40 in its last field.
        QCOMPARE(NotchViewState::outlineFor(false, notch, open, 317, 40), (Outline {317, 32, 6, 10}));
        QCOMPARE(NotchViewState::outlineFor(true, notch, open, 317, 40), (Outline {480, 162, 14, 40}));
    }

    void closedWidthFollowsTheCompactItem_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<double>("width");
        // 185 is the closed width with no compact item; the other rows widen it.
        QTest::newRow("nothing") << 0 << 185.0;
        QTest::newRow("volume alert") << 1 << 317.0;
        QTest::newRow("screenshot alert") << 2 << 357.0;
        QTest::newRow("meeting") << 3 << 409.0;
    }

    void closedWidthFollowsTheCompactItem()
    {
        QFETCH(int, item);
        QFETCH(double, width);
        StateIsland i;
        i.settings.setShowsMeetingReminders(true);
        if (item == 1)
            i.alerts.show(NotchAlert::volume({0.5, false}), 1.5);
        if (item == 2)
            i.alerts.show(NotchAlert::addedToShelf(), 4);
        if (item == 3)
            i.registry.compactSources().setUpcomingMeeting(
                UpcomingMeeting {"id", "Standup", QDateTime::currentDateTime(), {}});
        QCOMPARE(i.state.outlineWidth(), width);
        // Any of the three items counts as compact activity; the empty row is the only one without
        // it.
        QCOMPARE(i.state.showsCompactActivity(), item != 0);
    }

    void compactItemHidesWhileOpen()
    {
        StateIsland i;
        i.alerts.show(NotchAlert::unlocked(), 2.5);
        QVERIFY(i.state.showsCompactActivity());
        i.open();
        // Opening hides the compact item and the outline takes the open width. An alert raised
        // while open does not bring the item back.
        QVERIFY(!i.state.showsCompactActivity());
        QCOMPARE(i.state.outlineWidth(), 480.0);
        i.alerts.show(NotchAlert::charging(80), 3);
        QVERIFY(!i.state.showsCompactActivity());
        QCOMPARE(i.state.outlineWidth(), 480.0);
    }

    void eachChangeIsDrawnWithTheCurveOfItsCause_data()
    {
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("close");
        QTest::addColumn<int>("compact");
        QTest::addColumn<int>("reveal");
        QTest::newRow("springs") << false << Motion::islandOpenDuration() << Motion::islandCloseDuration()
                                 << Motion::compactActivityDuration() << Motion::contentRevealDuration();
        // Under reduce motion every outline and content change uses the same 180.
        QTest::newRow("reduce motion") << true << 180 << 180 << 180 << 180;
    }

    void eachChangeIsDrawnWithTheCurveOfItsCause()
    {
        QFETCH(bool, reduceMotion);
        QFETCH(int, open);
        QFETCH(int, close);
        QFETCH(int, compact);
        QFETCH(int, reveal);
        StateIsland i;
        i.motion.set(reduceMotion);
        QList<int> outlineDurations;
        // Records the duration current at each outlineChanged signal, so the final list shows
        // which curve each outline change used, in order.
        connect(&i.state, &NotchViewState::outlineChanged, this,
            [&] { outlineDurations << i.state.outlineDuration(); });

        i.alerts.show(NotchAlert::volume({0.5, false}), 1.5);
        i.open();
        QCOMPARE(i.state.contentDuration(), reveal);
        // Under reduce motion the content appears without the reveal, though it still takes the
        // row's reveal duration.
        QCOMPARE(i.state.contentReveals(), !reduceMotion);
        i.island.collapse();
        // The hide duration on collapse is expected in both rows alike.
        QCOMPARE(i.state.contentDuration(), Motion::contentHideDuration());
        i.clock.advance(0.1);

        // Three changes give three signals: the alert widens the closed outline (compact), the
        // open grows it (open), and the collapse shrinks it (close).
        QCOMPARE(outlineDurations, QList<int>({compact, open, close}));
    }

    void geometryChangesAreNotAnimated()
    {
        StateIsland i;
        i.island.setNotchSize({200, 38});
        // A notch size change is drawn with duration 0, and the closed outline follows the new 200
        // x 38 size.
        QCOMPARE(i.state.outlineDuration(), 0);
        QCOMPARE(i.state.outline(), (Outline {200, 38, 6, 10}));
    }

    void insetsGrowWithTheCornerRadius_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("side");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("highlightBottom");
        QTest::newRow("8") << 8.0 << 26.0 << 18.0 << 12.0;
        QTest::newRow("40") << 40.0 << 32.0 << 20.0 << 16.0;
    }

    void insetsGrowWithTheCornerRadius()
    {
        QFETCH(double, radius);
        QFETCH(double, side);
        QFETCH(double, bottom);
        QFETCH(double, highlightBottom);
        ExpandedContentInsets insets;
        insets.setCornerRadius(radius);
        QCOMPARE(insets.side(), side);
        QCOMPARE(insets.contentBottom(), bottom);
        // In both rows the highlight sits 6 points inside the content's side inset: 26 gives 20
        // and 32 gives 26.
        QCOMPARE(insets.highlightSide(), side - 6);
        QCOMPARE(insets.highlightBottom(), highlightBottom);
    }
};

VANTO_TEST_GUILESS_MAIN(NotchViewStateTest)
#include "NotchViewStateTest.moc"
