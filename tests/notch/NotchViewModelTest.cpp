/*
 * Checks NotchViewModel's staged opening and closing in virtual time, driven by a fake clock and a
 * fake reduce-motion setting. It also covers its setters, the dismiss hook, the search focus
 * handed on through IslandContext, and the tab table. stagesInVirtualTime replays timed expand and
 * collapse calls from a string and checks the model's flags at given moments, also written as a
 * string. flags and parse turn the model's state and those strings into values that compare
 * directly.
 */
#include "notch/NotchViewModel.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeReduceMotion.h"
#include "notch/IslandContext.h"
#include "shared/Symbols.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using Animation = NotchViewModel::Animation;

namespace {

// "E" expanded, "C" content visible, "M" open material; "-" for none.
QString flags(const NotchViewModel &model)
{
    // The letters are always appended in the order E, C, M, so each state has exactly one spelling
    // to compare against.
    QString s;
    if (model.isExpanded())
        s += 'E';
    if (model.isContentVisible())
        s += 'C';
    if (model.showsOpenMaterial())
        s += 'M';
    return s.isEmpty() ? QStringLiteral("-") : s;
}

struct Event {
    double at;
    QString what;
};

// "0 expand; 0.05 collapse" or "0.01 EM; 0.14 M"
QList<Event> parse(const QString &text)
{
    // Each ';'-separated part must hold a time and a word separated by a single space; the time is
    // read as seconds from the island's start.
    QList<Event> events;
    for (const QString &part : text.split(';', Qt::SkipEmptyParts)) {
        const QStringList fields = part.trimmed().split(' ');
        events << Event {fields[0].toDouble(), fields[1]};
    }
    return events;
}

struct ModelIsland {
    FakeClock clock;
    FakeReduceMotion motion;
    NotchViewModel model {clock, motion};
    // Declared after the clock, so it holds the clock's time as the island is built; the times in
    // the tables count from here.
    double start = clock.bootTime();

    // Moves the clock forward by the gap between its current time and start + t, which fires any
    // stage due by then.
    void advanceTo(double t) { clock.advance(start + t - clock.bootTime()); }
};

}

class NotchViewModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsClosedWithTheDefaultSizes()
    {
        ModelIsland island;
        QCOMPARE(flags(island.model), "-");
        QCOMPARE(island.model.selectedTab(), NotchTab::Home);
        QCOMPARE(island.model.notchSize(), QSizeF(185, 32));
        QCOMPARE(island.model.openSize(), QSizeF(480, 132));
        QVERIFY(!island.model.pendingSearchFocus());
    }

    void stagesInVirtualTime_data()
    {
        QTest::addColumn<bool>("startsOpen");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<QString>("checks");
        QTest::addColumn<int>("contentChanges");
        QTest::addColumn<int>("materialChanges");

        // Expanding shows the outline and the open material at once, and the content only after
        // about 0.08 s, between 0.075 and 0.085.
        QTest::newRow("expand") << false << "0 expand"
                                << "0 EM; 0.075 EM; 0.085 ECM" << 1 << 1;
        // Collapsing hides the content at once, drops the outline after about 0.09 s, and removes
        // the material after about 0.59 s.
        QTest::newRow("collapse") << true << "0 collapse"
                                  << "0 EM; 0.085 EM; 0.095 M; 0.585 M; 0.595 -" << 1 << 1;
        // Collapsing before the content appeared means the content never changes, while the
        // material comes and goes, giving two changes; the collapse timings count from 0.05.
        QTest::newRow("expand then collapse within 0.08 s")
            << false << "0 expand; 0.05 collapse"
            << "0.05 EM; 0.135 EM; 0.145 M; 0.635 M; 0.645 -" << 0 << 2;
        // Reopening before the outline closed keeps the material throughout; the content hides and
        // shows again, giving two changes, about 0.08 s after the expand.
        QTest::newRow("collapse then expand within 0.09 s")
            << true << "0 collapse; 0.05 expand"
            << "0.01 EM; 0.125 EM; 0.135 ECM; 2 ECM" << 2 << 0;
        // The outline had already closed at 0.3 but the material had not gone, so the material
        // never changes; the outline returns at once and the content follows about 0.08 s later.
        QTest::newRow("collapse then expand after the outline shrank")
            << true << "0 collapse; 0.3 expand"
            << "0.1 M; 0.3 EM; 0.375 EM; 0.385 ECM; 2 ECM" << 2 << 0;
        QTest::newRow("collapse on a closed island") << false << "0 collapse"
                                                     << "0 -; 1 -" << 0 << 0;
        QTest::newRow("expand on an open island") << true << "0 expand"
                                                  << "0 ECM; 1 ECM" << 0 << 0;
    }

    void stagesInVirtualTime()
    {
        QFETCH(bool, startsOpen);
        QFETCH(QString, calls);
        QFETCH(QString, checks);
        QFETCH(int, contentChanges);
        QFETCH(int, materialChanges);

        ModelIsland island;
        // An open island is made by expanding and letting every stage run out, then start is reset
        // so the row's times count from the open state.
        if (startsOpen) {
            island.model.expand();
            island.clock.advance(1);
            island.start = island.clock.bootTime();
        }
        // The spies are attached after the setup, so only changes caused by the row's calls are
        // counted.
        QSignalSpy content(&island.model, &NotchViewModel::isContentVisibleChanged);
        QSignalSpy material(&island.model, &NotchViewModel::showsOpenMaterialChanged);

        QList<Event> pendingCalls = parse(calls);
        for (const Event &check : parse(checks)) {
            // Calls due at or before a check fire first, each at its own moment, so stages are
            // scheduled from the time they were called.
            while (!pendingCalls.isEmpty() && pendingCalls.first().at <= check.at) {
                const Event call = pendingCalls.takeFirst();
                island.advanceTo(call.at);
                call.what == "expand" ? island.model.expand() : island.model.collapse();
            }
            island.advanceTo(check.at);
            QVERIFY2(flags(island.model) == check.what,
                qPrintable(QString("at %1: %2").arg(check.at).arg(flags(island.model))));
        }
        // Running past every stage counts signals that would arrive after the last check.
        island.clock.advance(5);
        QCOMPARE(content.count(), contentChanges);
        QCOMPARE(material.count(), materialChanges);
    }

    void animationsFollowReduceMotion_data()
    {
        QTest::addColumn<bool>("reduce");
        QTest::addColumn<QList<Animation>>("expected");

        // The order comes from the signals: the outline opens, then the content shows, then the
        // content hides, then the outline closes; reduce motion swaps every spring for Shared but
        // keeps ContentHide.
        QTest::newRow("springs") << false
                                 << QList<Animation> {Animation::OpenSpring, Animation::ContentSpring,
                                        Animation::ContentHide, Animation::CloseSpring};
        QTest::newRow("reduce motion") << true
                                       << QList<Animation> {Animation::Shared, Animation::Shared,
                                              Animation::ContentHide, Animation::Shared};
    }

    void animationsFollowReduceMotion()
    {
        QFETCH(bool, reduce);
        QFETCH(QList<Animation>, expected);

        ModelIsland island;
        island.motion.set(reduce);
        QList<Animation> seen;
        connect(&island.model, &NotchViewModel::isExpandedChanged, this,
            [&] { seen << island.model.outlineAnimation(); });
        connect(&island.model, &NotchViewModel::isContentVisibleChanged, this,
            [&] { seen << island.model.contentAnimation(); });

        island.model.expand();
        island.clock.advance(1);
        island.model.collapse();
        island.clock.advance(1);
        QCOMPARE(seen, expected);
    }

    void reduceMotionIsReadAsEachStageStarts()
    {
        ModelIsland island;
        island.model.expand();
        QCOMPARE(island.model.outlineAnimation(), Animation::OpenSpring);
        // The setting changes after the expand but before the content stage at about 0.08 s, and
        // that stage must use the new value.
        island.motion.set(true);
        island.clock.advance(0.1);
        QCOMPARE(island.model.contentAnimation(), Animation::Shared);
    }

    void aDestroyedViewModelRunsNoStage()
    {
        FakeClock clock;
        FakeReduceMotion motion;
        auto model = std::make_unique<NotchViewModel>(clock, motion);
        model->expand();
        model.reset();
        clock.advance(1);
        // Stages scheduled by a model must not stay on the clock once the model is gone.
        QVERIFY(!clock.hasPending());
    }

    void cancellingTheTransitionKeepsTheFlagsReached()
    {
        ModelIsland island;
        island.model.expand();
        island.clock.advance(1);
        island.model.collapse();
        island.clock.advance(0.1);
        // At 0.1 after the collapse, the content is hidden and the outline has closed, but the
        // material is still shown; cancelling must freeze that state.
        island.model.cancelTransition();
        island.clock.advance(1);
        QCOMPARE(flags(island.model), "M");
        QVERIFY(!island.model.hasPendingTransition());
    }

    void settersNotifyOnlyOnChange()
    {
        ModelIsland island;
        QSignalSpy tab(&island.model, &NotchViewModel::selectedTabChanged);
        QSignalSpy notch(&island.model, &NotchViewModel::notchSizeChanged);
        // Home is already selected and 185 × 32 is the default size, so these calls change nothing
        // and send no signal.
        island.model.setSelectedTab(NotchTab::Home);
        island.model.setSelectedTab(NotchTab::Shelf);
        island.model.setSelectedTab(NotchTab::Shelf);
        island.model.setNotchSize({185, 32});
        island.model.setNotchSize({200, 38});
        QCOMPARE(tab.count(), 1);
        QCOMPARE(notch.count(), 1);
    }

    void dismissRunsTheHookOnlyWhileOneIsSet()
    {
        ModelIsland island;
        IslandContext context(&island.model);
        int requests = 0;
        // Dismissing with no hook set, or after it was cleared with nullptr, does nothing.
        context.dismissIsland();
        island.model.setOnDismissRequest([&] { ++requests; });
        context.dismissIsland();
        island.model.setOnDismissRequest(nullptr);
        context.dismissIsland();
        QCOMPARE(requests, 1);
    }

    void contextWithoutViewModelAsksNothing()
    {
        IslandContext preview;
        // A context with no model, or one whose model was destroyed, must answer false and must
        // not fail on any call.
        preview.dismissIsland();
        preview.takeSearchFocus();
        QVERIFY(!preview.pendingSearchFocus());

        auto island = std::make_unique<ModelIsland>();
        IslandContext orphan(&island->model);
        island.reset();
        orphan.dismissIsland();
        QVERIFY(!orphan.pendingSearchFocus());
    }

    void searchFocusIsTakenOnce()
    {
        ModelIsland island;
        IslandContext context(&island.model);
        QSignalSpy changed(&context, &IslandContext::pendingSearchFocusChanged);
        island.model.setPendingSearchFocus(true);
        QVERIFY(context.pendingSearchFocus());
        context.takeSearchFocus();
        QVERIFY(!island.model.pendingSearchFocus());
        // Two signals: one when the focus is requested, and one when the context takes it.
        QCOMPARE(changed.count(), 2);
    }

    void tabsHaveTheirLabelsSymbolsAndNames_data()
    {
        QTest::addColumn<NotchTab>("tab");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("symbol");

        QTest::newRow("home") << NotchTab::Home << "home"
                              << "Home"
                              << "house.fill";
        QTest::newRow("messages") << NotchTab::Messages << "messages"
                                  << "Messages"
                                  << "message.fill";
        QTest::newRow("shelf") << NotchTab::Shelf << "shelf"
                               << "Shelf"
                               << "tray.full.fill";
        QTest::newRow("clipboard") << NotchTab::Clipboard << "clipboard"
                                   << "Clipboard"
                                   << "doc.on.clipboard.fill";
        QTest::newRow("notes") << NotchTab::Notes << "notes"
                               << "Notes"
                               << "checklist";
        QTest::newRow("timer") << NotchTab::Timer << "timer"
                               << "Timer"
                               << "timer";
    }

    void tabsHaveTheirLabelsSymbolsAndNames()
    {
        QFETCH(NotchTab, tab);
        QFETCH(QString, raw);
        QFETCH(QString, label);
        QFETCH(QString, symbol);

        // The raw value is the lowercase name and parses back to the same tab.
        QCOMPARE(NotchTabs::rawValue(tab), raw);
        QCOMPARE(NotchTabs::fromRawValue(raw), tab);
        QCOMPARE(NotchTabs::label(tab), label);
        QCOMPARE(NotchTabs::symbolName(tab), symbol);
        // Each tab's symbol must resolve to a non-empty path in Symbols.
        QVERIFY(!Symbols::path(symbol).isEmpty());
        // The tab's enum value is also its index in allTabs, which ties the enum order to the
        // header order.
        QCOMPARE(NotchTabs::allTabs().at(int(tab)), tab);
    }

    void tabOrderIsTheHeaderOrder()
    {
        QCOMPARE(NotchTabs::allTabs().size(), 6);
        // Raw values are matched by exact case, so "Home" parses to no tab.
        QCOMPARE(NotchTabs::fromRawValue("Home"), std::nullopt);
    }
};

VANTO_TEST_GUILESS_MAIN(NotchViewModelTest)
#include "NotchViewModelTest.moc"
