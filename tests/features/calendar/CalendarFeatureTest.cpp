/*
 * Drives CalendarFeature against a fake calendar store, a fake workspace and a compact island
 * whose clock moves only when a test advances it, then checks the QML views that the island's
 * registry hands out. init builds a fresh island, resets the shared store and workspace, creates
 * the feature, and attaches the registry to a new QML engine. cleanup tears down in reverse, so
 * the shown root item and its window go before the engine, the feature and the island they read
 * from. Fetches the feature makes reach the fake store and are delivered only when a test calls
 * answerAll, so each test picks when data arrives. The row-by-row test pairs DelegateTurnover with
 * ObjectCensus to count the rows and objects a change makes or drops.
 */
#include "features/calendar/CalendarFeature.h"
#include "fakes/CompactIsland.h"
#include "fakes/DelegateTurnover.h"
#include "fakes/FakeCalendarStore.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/ObjectCensus.h"
#include "fakes/QuickItems.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// One occurrence as a table names it: its event, title and start in minutes from now.
struct Occurrence {
    // Becomes the store item id, so an occurrence moved to another start keeps its event but is
    // still a different occurrence.
    QString event;
    QString title;
    // Minutes, not seconds: setEvents multiplies by 60 before adding to the clock's now.
    int startsIn = 0;
};

// The title doubles as the item id; end is start plus minutes, so 30 gives an end 1800 s after
// start, and a location holding a meeting address is what later shows a join link.
StoreEvent todayEvent(const QString &title, const QDateTime &start, int minutes, const QString &location = {})
{
    StoreEvent e;
    e.itemId = title;
    e.title = title;
    e.start = start;
    e.end = start.addSecs(minutes * 60);
    e.location = location;
    return e;
}

}

// Lets QList<Occurrence> be a QTest data column in theCardChangesRowByRow_data.
Q_DECLARE_METATYPE(QList<Occurrence>)

class CalendarFeatureTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CompactIsland> island;
    // Store and workspace outlive each test, so init empties them rather than rebuilding them.
    FakeCalendarStore store;
    FakeWorkspace workspace;
    // Built in init from the island's registry and clock, and reset in cleanup before the island
    // it refers to.
    std::unique_ptr<CalendarFeature> feature;
    // Engine, window and root are owned here and reset root first, then window, then engine, so no
    // item outlives the engine that made it.
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> root;

    // Every time in these tests is taken from the island's fake clock, so it stays fixed until a
    // test advances it.
    QDateTime now() const { return island->clock.now(); }

    // Stops the whole run through qFatal if the QML fails to load or create, then parents the item
    // into a fresh window, sizes both, and waits until the window is exposed so the view has been
    // laid out before any assertion.
    QQuickItem *show(const QUrl &url, const QVariantMap &properties, QSize size)
    {
        QQmlComponent component(engine.get(), url);
        if (!component.isReady())
            qFatal("%s", qPrintable(component.errorString()));
        // Replacing root deletes any view shown earlier in the same test.
        root.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
        if (!root)
            qFatal("%s", qPrintable(component.errorString()));
        window = std::make_unique<QQuickWindow>();
        window->resize(size);
        root->setParentItem(window->contentItem());
        root->setSize(size);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("The window was never exposed");
        return root.get();
    }

    // Loads whatever view the registry names for the calendar home card, at a fixed 300×130.
    QQuickItem *showCard()
    {
        return show(island->registry.homeCardView(IslandRegistry::HomeCard::Calendar), {}, {300, 130});
    }

    // An empty string when no visible item has the name lets QTRY_COMPARE wait for text that has
    // not appeared yet.
    QString textOf(const QString &name) const
    {
        QQuickItem *item = findVisibleItem(root.get(), name);
        return item ? item->property("text").toString() : QString();
    }

    // The card's event rows, top to bottom.
    QList<QQuickItem *> eventRows() const
    {
        QList<QQuickItem *> rows;
        collectRows(root.get(), rows);
        // The tree walk follows child order, not screen position, so rows are sorted by their y to
        // read top to bottom.
        std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        return rows;
    }

    static void collectRows(QQuickItem *item, QList<QQuickItem *> &rows)
    {
        // Hidden rows are skipped, so only rows actually on the card are counted.
        if (item->objectName() == "eventRow" && item->isVisible())
            rows << item;
        for (QQuickItem *child : item->childItems())
            collectRows(child, rows);
    }

    QStringList rowTitles() const
    {
        QStringList titles;
        // Reads the first item named eventTitle found depth first inside each row.
        for (QQuickItem *row : eventRows())
            titles << findItem(row, "eventTitle")->property("text").toString();
        return titles;
    }

    // Replaces the store's events with one 30-minute event per occurrence: {"standup", "Standup",
    // 30} starts 1800 s after now and ends 3600 s after, with item id "standup" rather than its
    // title.
    void setEvents(const QList<Occurrence> &occurrences)
    {
        store.events.clear();
        for (const Occurrence &o : occurrences) {
            store.events.push_back(todayEvent(o.title, now().addSecs(o.startsIn * 60), 30));
            store.events.back().itemId = o.event;
        }
    }

    // Clicks once layouts have settled: a frame was drawn since the last change.
    void click(const QString &name)
    {
        // The spy is made before update so the frame it waits for cannot be missed.
        QSignalSpy drawn(window.get(), &QQuickWindow::frameSwapped);
        window->update();
        QVERIFY(drawn.wait(5000));
        QQuickItem *item = findVisibleItem(root.get(), name);
        QVERIFY(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }

private Q_SLOTS:
    // A fixed English US locale makes time texts such as "9:30 AM" comparable on any machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Each test starts from a new island and feature and an empty, available store with no pending
    // fetches.
    void init()
    {
        island = std::make_unique<CompactIsland>();
        store.events.clear();
        store.pending.clear();
        store.available = true;
        workspace.opened.clear();
        feature = std::make_unique<CalendarFeature>(island->registry, store, island->clock, workspace);
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        island->registry.attach(*engine);
    }

    // Children before owners: view, window, engine, then the feature, then the island it was built
    // from.
    void cleanup()
    {
        root.reset();
        window.reset();
        engine.reset();
        feature.reset();
        island.reset();
    }

    // An event 180 s ahead with a meeting address as its location should make the compact island a
    // meeting whose closed width is the notch plus 224.
    void meetingItemShowsBesideTheClosedNotchWithItsCountdown()
    {
        store.events = {todayEvent("Design review", now().addSecs(180), 30, "https://acme.zoom.us/j/1")};
        feature->startUp(Feature::StartUpStep::Calendar);
        store.answerAll();
        QCOMPARE(island->compact.kind(), CompactActivityModel::Kind::Meeting);
        QCOMPARE(island->compact.closedWidth(), island->island.notchSize().width() + 224);
        // Shown 40 s into a minute: the countdown then changes at the start of
        // each wall-clock minute, not a minute after it was shown.
        island->clock.advance(40);
        // 409 is the notch width 185 plus the 224 the model adds, so the view gets exactly the
        // closed width.
        QQuickItem *row = show(QUrl("qrc:/Vanto/Notch/qml/CompactActivityView.qml"),
            {{"model", QVariant::fromValue(&island->compact)}, {"notchWidth", 185.0}, {"height", 32.0}},
            QSize(409, 32));
        // After 40 s the start is 140 s away, and the countdown rounds up partial minutes: 140 s
        // reads "in 3 min".
        QTRY_COMPARE(textOf("countdown"), QString("in 3 min"));
        QCOMPARE(textOf("title"), QString("Design review"));
        QCOMPARE(findVisibleItem(row, "symbol")->property("name").toString(), QString("video.fill"));
        // 120 s left, and the clock now sits on a minute boundary.
        island->clock.advance(20);
        QCOMPARE(textOf("countdown"), QString("in 2 min"));
        // 61 s left still rounds up to 2 minutes; one second more leaves exactly 60 s, "in 1 min".
        island->clock.advance(59);
        QCOMPARE(textOf("countdown"), QString("in 2 min"));
        island->clock.advance(1);
        QCOMPARE(textOf("countdown"), QString("in 1 min"));
        // At the start itself the countdown reads "Now".
        island->clock.advance(60);
        store.answerAll();
        QCOMPARE(textOf("countdown"), QString("Now"));

        // With reminders turned off in settings, the same event no longer makes a meeting.
        island->settings.setShowsMeetingReminders(false);
        QVERIFY(island->compact.kind() != CompactActivityModel::Kind::Meeting);
    }

    // Whole minutes are rounded up: 90 s gives 2, 30 s gives 1, 250 s (4 min 10 s) gives 5; zero
    // or less reads "Now".
    void countdownText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("90 s") << 90 << "in 2 min";
        QTest::newRow("60 s") << 60 << "in 1 min";
        QTest::newRow("59 s") << 59 << "in 1 min";
        QTest::newRow("30 s") << 30 << "in 1 min";
        QTest::newRow("4 min 10 s") << 250 << "in 5 min";
        QTest::newRow("at start") << 0 << "Now";
        QTest::newRow("started") << -5 << "Now";
    }

    void countdownText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        // A static helper taking the start and the current time, so no view or clock is needed.
        QCOMPARE(MeetingCompactViewModel::countdownText(now().addSecs(seconds), now()), text);
    }

    // Three events, of which the card lists two and counts the third as "+1" hidden.
    void cardListsTwoEventsAndJoinOpensTheLink()
    {
        store.events = {todayEvent("Standup", now().addSecs(1800), 15, "https://meet.google.com/abc"),
            todayEvent("Lunch", now().addSecs(3 * 3600), 60),
            todayEvent("Retro", now().addSecs(5 * 3600), 60)};
        showCard();
        store.answerAll();
        QTRY_VERIFY(findVisibleItem(root.get(), "events"));
        QCOMPARE(textOf("hiddenCount"), QString("+1"));
        QCOMPARE(textOf("eventTitle"), QString("Standup"));
        // The clock reads 9:00, so Standup, 1800 s ahead for 15 minutes, runs from 9:30 to 9:45 in
        // the English US locale.
        QCOMPARE(textOf("eventTime"), QString("9:30 AM – 9:45 AM"));
        click("join");
        // Clicking join hands exactly the Standup's meeting address to the workspace.
        QCOMPARE(workspace.opened, QList<QUrl> {QUrl("https://meet.google.com/abc")});
    }

    // With the card shown, or hidden and shown again, a change to today's
    // events makes the rows of new occurrences and drops those of gone ones,
    // no others; hidden, the card makes and drops nothing.
    void theCardChangesRowByRow_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QList<Occurrence>>("before");
        QTest::addColumn<QList<Occurrence>>("after");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("made");
        QTest::addColumn<int>("dropped");
        // Three occurrences 30, 180 and 300 minutes ahead; each case is run once shown and once
        // hidden.
        const Occurrence standup {"standup", "Standup", 30};
        const Occurrence lunch {"lunch", "Lunch", 180};
        const Occurrence retro {"retro", "Retro", 300};
        for (const bool hidden : {false, true}) {
            const char *when = hidden ? "hidden" : "shown";
            QTest::addRow("%s: an event added", when) << hidden << QList {standup} << QList {standup, lunch}
                                                      << QStringList {"Standup", "Lunch"} << 1 << 0;
            QTest::addRow("%s: an event removed", when)
                << hidden << QList {standup, lunch} << QList {lunch} << QStringList {"Lunch"} << 0 << 1;
            // Same event and start, new title: the row is updated in place, nothing made or
            // dropped.
            QTest::addRow("%s: an event renamed", when)
                << hidden << QList {standup, lunch} << QList {Occurrence {"standup", "Daily", 30}, lunch}
                << QStringList {"Daily", "Lunch"} << 0 << 0;
            // Moving Standup to 240 minutes gives a new start, so its old row is dropped and a new
            // one made, now below Lunch.
            QTest::addRow("%s: an occurrence moved", when)
                << hidden << QList {standup, lunch} << QList {lunch, Occurrence {"standup", "Standup", 240}}
                << QStringList {"Lunch", "Standup"} << 1 << 1;
            // Retro is third, beyond the two the card lists, so no row changes.
            QTest::addRow("%s: an event added beyond the listed two", when)
                << hidden << QList {standup, lunch} << QList {standup, lunch, retro}
                << QStringList {"Standup", "Lunch"} << 0 << 0;
            QTest::addRow("%s: an event replaced", when)
                << hidden << QList {standup} << QList {Occurrence {"planning", "Planning", 30}}
                << QStringList {"Planning"} << 1 << 1;
        }
    }

    void theCardChangesRowByRow()
    {
        QFETCH(bool, hidden);
        QFETCH(QList<Occurrence>, before);
        QFETCH(QList<Occurrence>, after);
        QFETCH(QStringList, titles);
        QFETCH(int, made);
        QFETCH(int, dropped);
        setEvents(before);
        showCard();
        store.answerAll();
        QTRY_COMPARE(eventRows().size(), before.size());
        // Notes the rows as they stand before the change.
        const DelegateTurnover turnover(eventRows());
        if (hidden)
            root->setVisible(false);

        // Taken after hiding and before the change, so everything made or destroyed from here on
        // is counted.
        ObjectCensus census(root.get());
        setEvents(after);
        // Announcing a change makes the service fetch again; answerAll delivers it.
        Q_EMIT store.changed();
        store.answerAll();
        // Waits until the service itself holds the new list before looking at the card.
        QTRY_COMPARE(feature->service().upcomingEvents().size(), after.size());
        if (hidden) {
            // Forces a frame while the card is hidden; the census must still show nothing made or
            // destroyed.
            window->grabWindow();
            QCOMPARE(census.made(), 0);
            QCOMPARE(census.destroyed(), 0);
            // Shown again, the card catches up, and any fetch pending at this point is answered.
            root->setVisible(true);
            store.answerAll();
        }
        QTRY_COMPARE(rowTitles(), titles);

        const DelegateTurnover::Count count = turnover.since(eventRows());
        QCOMPARE(count.made, made);
        QCOMPARE(count.dropped, dropped);
        // Polled rather than compared once, so objects destroyed after the rows settle are still
        // counted, and they must match those of the dropped rows.
        QTRY_COMPARE(census.destroyed(), count.droppedObjects);
        QCOMPARE(census.made(), count.madeObjects);
    }

    // No events gives the all-clear state; an unavailable store gives the off state with no action
    // button.
    void cardStates()
    {
        showCard();
        store.answerAll();
        QTRY_VERIFY(findVisibleItem(root.get(), "allClear"));
        store.setAvailable(false);
        QTRY_VERIFY(findVisibleItem(root.get(), "off"));
        QVERIFY(!findVisibleItem(root.get(), "action"));
        // Linux has no calendar access to turn on: the card says what to install.
        QCOMPARE(findVisibleItem(root.get(), "message")->property("text").toString(),
            "Not available: install GNOME Calendar or Evolution");
    }

    // startsIn is in seconds here; each event lasts 1800 s from a clock reading 9:00, so one
    // started 600 s ago ends at 9:20.
    void timeText_data()
    {
        QTest::addColumn<bool>("isAllDay");
        QTest::addColumn<int>("startsIn");
        QTest::addColumn<QString>("text");
        QTest::newRow("all day") << true << -3600 << "All day";
        QTest::newRow("started") << false << -600 << "Now · until 9:20 AM";
        QTest::newRow("at its start") << false << 0 << "Now · until 9:30 AM";
        QTest::newRow("later") << false << 3600 << "10:00 AM – 10:30 AM";
    }

    void timeText()
    {
        QFETCH(bool, isAllDay);
        QFETCH(int, startsIn);
        QFETCH(QString, text);
        // Built with an explicit locale, so its texts do not depend on the default set in
        // initTestCase.
        CalendarViewModel model(
            feature->service(), island->clock, workspace, QLocale(QLocale::English, QLocale::UnitedStates));
        CalendarEvent e {
            "id", "t", now().addSecs(startsIn), now().addSecs(startsIn + 1800), isAllDay, {}, {}};
        QCOMPARE(model.timeText(e, now()), text);
        // The German locale gives 24-hour times: 3600 to 5400 s ahead reads "10:00 – 10:30".
        CalendarViewModel german(feature->service(), island->clock, workspace, QLocale(QLocale::German));
        e.isAllDay = false;
        e.startDate = now().addSecs(3600);
        e.endDate = now().addSecs(5400);
        QCOMPARE(german.timeText(e, now()), QString("10:00 – 10:30"));
    }

    // The card lists at most two events and counts the rest: 7 events give 2 listed and 5 hidden.
    void visibleEvents_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("listed");
        QTest::addColumn<int>("hidden");
        QTest::newRow("1") << 1 << 1 << 0;
        QTest::newRow("2") << 2 << 2 << 0;
        QTest::newRow("3") << 3 << 2 << 1;
        QTest::newRow("7") << 7 << 2 << 5;
    }

    void visibleEvents()
    {
        QFETCH(int, count);
        QFETCH(int, listed);
        QFETCH(int, hidden);
        // Events 10 minutes apart, 5 minutes each, the first 600 s after now.
        for (int i = 0; i < count; ++i)
            store.events.push_back(todayEvent(QString::number(i), now().addSecs(600 * (i + 1)), 5));
        CalendarViewModel model(feature->service(), island->clock, workspace);
        // The model asks for the day's events; answerAll delivers them before counting.
        model.refresh();
        store.answerAll();
        QCOMPARE(model.visibleEvents().size(), listed);
        QCOMPARE(model.hiddenCount(), hidden);
    }
};

VANTO_TEST_MAIN(CalendarFeatureTest)
#include "CalendarFeatureTest.moc"
