/*
 * Checks which live item the closed island shows and how wide it grows. CompactActivity::current
 * picks one Kind from Inputs by priority: an alert, then a meeting, then a timer that is not idle,
 * then a track that is playing. Each item below the alert is gated by its own setting, and the
 * alert shows even with all of them off. closedWidth turns the choice and a base width into the
 * island's width. The model tests drive CompactIsland's sources, settings, alerts, clock and notch
 * size, and check that CompactActivityModel follows them and signals only when the shown item
 * changes.
 */
#include "fakes/CompactIsland.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeReduceMotion.h"
#include "notch/CompactActivityModel.h"
#include "notch/CompactActivitySources.h"
#include "notch/NotchAlertCenter.h"
#include "notch/NotchViewModel.h"
#include "shared/AppSettings.h"

#include <QSignalSpy>
#include <QTest>

using Kind = CompactActivity::Kind;
using Inputs = CompactActivity::Inputs;

// Registered so Inputs and optional Kind values can be carried in test columns.
Q_DECLARE_METATYPE(Inputs)
Q_DECLARE_METATYPE(std::optional<Kind>)

namespace {

// A fixed start time, so no row depends on the day the test runs.
const UpcomingMeeting standup {"evt-1", "Standup", QDateTime(QDate(2026, 3, 2), QTime(9, 30)), {}};

// An empty activity maps to no kind, so rows compare Kinds alone, not whole activities.
std::optional<Kind> kindOf(const std::optional<CompactActivity> &activity)
{
    return activity ? std::optional(activity->kind) : std::nullopt;
}

// Every source is live and the switches keep their defaults. The rows below take things away one
// at a time to walk down the priority order.
Inputs everythingLive()
{
    Inputs in;
    in.alert = NotchAlert::unlocked();
    in.upcomingMeeting = standup;
    in.timerIsIdle = false;
    in.isPlaying = true;
    in.hasTrack = true;
    return in;
}

// Built in place and returned whole: GCC's -O2 flow analysis takes the move of
// a by-value argument whose meeting was reset for a read of that meeting.
template <typename Change> Inputs everythingLiveBut(Change change)
{
    Inputs in = everythingLive();
    change(in);
    return in;
}

}

class CompactActivityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void priority_data()
    {
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<std::optional<Kind>>("expected");

        const Inputs all = everythingLive();
        const auto noAlert = [](Inputs &in) { in.alert.reset(); };
        // Removes the alert too, since a meeting can only win once no alert outranks it.
        const auto noMeeting = [&](Inputs &in) {
            noAlert(in);
            in.upcomingMeeting.reset();
        };
        QTest::newRow("alert beats everything") << all << std::optional(Kind::Alert);
        QTest::newRow("alert even with every switch off") << everythingLiveBut([](Inputs &in) {
            in.showsMeetingReminders = in.showsTimerInNotch = in.showsMusicInNotch = false;
        }) << std::optional(Kind::Alert);
        QTest::newRow("meeting next") << everythingLiveBut(noAlert) << std::optional(Kind::Meeting);
        // With meetings switched off, a meeting that is still due falls through to the running
        // timer.
        QTest::newRow("meeting switched off") << everythingLiveBut([&](Inputs &in) {
            noAlert(in);
            in.showsMeetingReminders = false;
        }) << std::optional(Kind::Timer);
        QTest::newRow("running or paused timer")
            << everythingLiveBut(noMeeting) << std::optional(Kind::Timer);
        QTest::newRow("timer switched off shows the track") << everythingLiveBut([&](Inputs &in) {
            noMeeting(in);
            in.showsTimerInNotch = false;
        }) << std::optional(Kind::Music);
        QTest::newRow("idle timer shows the track") << everythingLiveBut([&](Inputs &in) {
            noMeeting(in);
            in.timerIsIdle = true;
        }) << std::optional(Kind::Music);
        // Only the track is left live, as the base for the music rows.
        const auto onlyMusic = [&](Inputs &in) {
            noMeeting(in);
            in.timerIsIdle = true;
        };
        // Music needs a track, playback and its switch all at once; taking away any one of them
        // leaves nothing to show.
        QTest::newRow("playing without a track") << everythingLiveBut([&](Inputs &in) {
            onlyMusic(in);
            in.hasTrack = false;
        }) << std::optional<Kind>();
        QTest::newRow("paused track") << everythingLiveBut([&](Inputs &in) {
            onlyMusic(in);
            in.isPlaying = false;
        }) << std::optional<Kind>();
        QTest::newRow("music switched off") << everythingLiveBut([&](Inputs &in) {
            onlyMusic(in);
            in.showsMusicInNotch = false;
        }) << std::optional<Kind>();
        // Default inputs show nothing.
        QTest::newRow("nothing live") << Inputs {} << std::optional<Kind>();
    }

    void priority()
    {
        QFETCH(Inputs, inputs);
        QFETCH(std::optional<Kind>, expected);
        QCOMPARE(kindOf(CompactActivity::current(inputs)), expected);
    }

    void closedWidths_data()
    {
        QTest::addColumn<std::optional<NotchAlert>>("alert");
        QTest::addColumn<bool>("meeting");
        QTest::addColumn<bool>("timer");
        QTest::addColumn<double>("width");

        const std::optional<NotchAlert> none;
        // With a base of 185, a meeting adds 224, a timer, volume or charging adds 132, and the
        // other alerts add 172.
        QTest::newRow("nothing") << none << false << false << 185.0;
        QTest::newRow("meeting") << none << true << false << 409.0;
        QTest::newRow("timer") << none << false << true << 317.0;
        QTest::newRow("volume") << std::optional(NotchAlert::volume({0.5, false})) << false << false << 317.0;
        QTest::newRow("charging") << std::optional(NotchAlert::charging(50)) << false << false << 317.0;
        QTest::newRow("screenshot") << std::optional(NotchAlert::addedToShelf()) << false << false << 357.0;
        QTest::newRow("timer finished")
            << std::optional(NotchAlert::timerFinished(TimerKind::Focus)) << false << false << 357.0;
        QTest::newRow("headphones") << std::optional(NotchAlert::headphonesConnected(HeadphoneKind::Beats))
                                    << false << false << 357.0;
        QTest::newRow("unlocked") << std::optional(NotchAlert::unlocked()) << false << false << 357.0;
    }

    void closedWidths()
    {
        QFETCH(std::optional<NotchAlert>, alert);
        QFETCH(bool, meeting);
        QFETCH(bool, timer);
        Inputs in;
        in.alert = alert;
        if (meeting)
            in.upcomingMeeting = standup;
        // The timer counts as live only when it is not idle. Playback keeps its default, so no
        // track competes with the row's item.
        in.timerIsIdle = !timer;
        QTEST(CompactActivity::closedWidth(185, CompactActivity::current(in)), "width");
    }

    void modelFollowsItsInputs()
    {
        CompactIsland f;
        // The binding needs CompactIsland to have exactly these eight members, in this order.
        auto &[clock, motion, defaults, settings, alerts, registry, island, model] = f;
        CompactActivitySources &sources = registry.compactSources();
        QSignalSpy changed(&model, &CompactActivityModel::activityChanged);
        QCOMPARE(model.kind(), CompactActivityModel::Kind::None);
        QCOMPARE(model.closedWidth(), 185.0);

        sources.setTimerIsIdle(false);
        QCOMPARE(model.kind(), CompactActivityModel::Kind::Timer);
        // The alert is shown for 4 seconds of the fake clock; advancing 4 seconds ends it, and the
        // running timer comes back.
        alerts.show(NotchAlert::addedToShelf(), 4);
        QCOMPARE(model.kind(), CompactActivityModel::Kind::Alert);
        QCOMPARE(model.alert().text, "On Shelf");
        QCOMPARE(model.closedWidth(), 357.0);
        clock.advance(4);
        QCOMPARE(model.kind(), CompactActivityModel::Kind::Timer);
        // Three changes: none to timer, timer to alert, alert back to timer.
        QCOMPARE(changed.count(), 3);

        // Switching the timer off hides it even though it is still running.
        settings.setShowsTimerInNotch(false);
        QCOMPARE(model.kind(), CompactActivityModel::Kind::None);
        sources.setIsPlaying(true);
        sources.setHasTrack(true);
        QCOMPARE(model.kind(), CompactActivityModel::Kind::Music);

        island.setNotchSize({200, 32});
        // The notch width is the base: 200 plus the 132 a track adds gives 332.
        QCOMPARE(model.closedWidth(), 332.0);
    }

    void anUnchangedItemIsNotAnnounced()
    {
        CompactIsland f;
        auto &[clock, motion, defaults, settings, alerts, registry, island, model] = f;
        CompactActivitySources &sources = registry.compactSources();
        // The alert is up before the spy starts and the clock never moves, so the changes below it
        // never change what is shown. A meeting outranks the timer, yet still sits under the
        // alert.
        alerts.show(NotchAlert::unlocked(), 2.5);
        QSignalSpy changed(&model, &CompactActivityModel::activityChanged);
        sources.setTimerIsIdle(false);
        sources.setUpcomingMeeting(standup);
        settings.setShowsMusicInNotch(false);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(model.kind(), CompactActivityModel::Kind::Alert);
    }
};

// No window is needed, so the test runs without a GUI.
VANTO_TEST_GUILESS_MAIN(CompactActivityTest)
#include "CompactActivityTest.moc"
