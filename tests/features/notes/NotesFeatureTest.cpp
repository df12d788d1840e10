/*
 * Drives the notes tab end to end. Each test builds a NotesFeature on a fake clock, reminder store
 * and sound, then loads the tab's QML view from the registry into a real window. It then checks
 * what the view shows and what reaches the store or the note file. The view is shown first and the
 * store's pending replies are answered after, so the view's requests are in place before any reply
 * arrives. init rebuilds the feature and engine with no note file on disk, and cleanup tears them
 * down again. Visible items are found by object name.
 */
#include "features/notes/NotesFeature.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeReminderStore.h"
#include "fakes/FakeSound.h"
#include "fakes/QuickItems.h"
#include "notch/IslandRegistry.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Monday 2 March 2026, 09:00 local time.
const QDateTime nineInTheMorning(QDate(2026, 3, 2), QTime(9, 0));

}

class NotesFeatureTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // The fake clock starts at the fixed Monday 09:00, so due texts and the note's save wait
    // depend only on explicit advances.
    FakeClock clock {nineInTheMorning};
    FakeReminderStore store;
    FakeSound sound;
    IslandRegistry registry;
    std::unique_ptr<NotesFeature> feature;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> root;

    // The note lives in the temporary directory and is removed in init, so each test starts
    // without a saved note.
    QString notePath() const { return dir.filePath("QuickNote.txt"); }

    void showTab()
    {
        // The Notes tab's view comes from the registry; a load error is fatal because no test can
        // run without it.
        QQmlComponent component(engine.get(), registry.tabView(NotchTab::Notes));
        if (!component.isReady())
            qFatal("%s", qPrintable(component.errorString()));
        // component.create hands over the created object, which root then owns.
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!root)
            qFatal("%s", qPrintable(component.errorString()));
        window = std::make_unique<QQuickWindow>();
        window->resize(560, 150);
        root->setParentItem(window->contentItem());
        root->setSize(QSizeF(560, 150));
        window->show();
        // Key and mouse events only reach the window once it is exposed.
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("The window was never exposed");
    }

    void type(const char *text)
    {
        // Each byte is sent as one key click to the window, so it lands in whichever item has
        // active focus.
        for (const char *c = text; *c; ++c)
            QTest::keyClick(window.get(), *c);
    }

    // Tests rely on this returning null when no visible item has the name, as in
    // QVERIFY(!item("placeholder")).
    QQuickItem *item(const QString &name) const { return findVisibleItem(root.get(), name); }

    // Clicks once layouts have settled: a frame was drawn since the last change.
    void click(const QString &name)
    {
        // The spy exists before the update is requested, so the frame that follows cannot be
        // missed.
        QSignalSpy drawn(window.get(), &QQuickWindow::frameSwapped);
        window->update();
        QVERIFY(drawn.wait(5000));
        QQuickItem *target = item(name);
        QVERIFY(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void init()
    {
        QFile::remove(notePath());
        store.reminders.clear();
        store.pending.clear();
        // The store is a member kept across tests, so its lists are emptied here; its available
        // flag is not reset and tests that change it must restore it.
        store.added.clear();
        feature = std::make_unique<NotesFeature>(registry, store, clock, sound, notePath());
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        // Attaching the registry lets the tab view loaded through this engine reach the feature.
        registry.attach(*engine);
    }

    void cleanup()
    {
        // The view goes first, before the window holding it and the engine that built it, and the
        // feature last.
        root.reset();
        window.reset();
        engine.reset();
        feature.reset();
    }

    void completingARowCompletesItInTheStore()
    {
        // The first reminder is due at 15:00 (09:00 plus 6 × 3600 s) with a list colour; the
        // second has neither date nor colour.
        store.reminders = {{"list:a", "Buy milk", nineInTheMorning.addSecs(6 * 3600), QColor("#62a0ea")},
            {"list:b", "Call Ada", std::nullopt, std::nullopt}};
        showTab();
        store.answerAll();
        QTRY_VERIFY(item("reminderTitle"));
        QCOMPARE(item("reminderTitle")->property("text").toString(), QString("Buy milk"));
        QCOMPARE(item("dueText")->property("text").toString(), QString("3:00\u202fPM"));
        click("completeButton");
        // The fake store loses the row at once, while the view only follows once its refresh is
        // answered, hence the retrying compare below.
        QCOMPARE(store.reminders.size(), size_t(1));
        QTRY_COMPARE(item("reminderTitle")->property("text").toString(), QString("Call Ada"));
        click("completeButton");
        // Completing the last row leaves the empty-list state.
        QTRY_VERIFY(item("allDone"));
    }

    // Ticking a row off or adding one leaves the list where it was scrolled.
    void theListKeepsItsPlace_data()
    {
        QTest::addColumn<bool>("ticking");
        QTest::newRow("ticking a row off") << true;
        QTest::newRow("adding a row") << false;
    }

    void theListKeepsItsPlace()
    {
        QFETCH(bool, ticking);
        // Twelve rows overflow the 150-pixel-high card, so the list can be scrolled.
        for (int i = 0; i < 12; ++i)
            store.reminders.push_back(
                {QString("list:%1").arg(i), QString("Task %1").arg(i), std::nullopt, std::nullopt});
        showTab();
        store.answerAll();
        QTRY_VERIFY(item("reminderList"));
        auto *list = item("reminderList");
        QTRY_VERIFY(list->property("contentHeight").toReal() > list->height());
        // The maximum scroll offset is contentHeight minus the visible height.
        const qreal end = list->property("contentHeight").toReal() - list->height();
        list->setProperty("contentY", end);
        if (ticking) {
            store.reminders.erase(store.reminders.begin());
            // Ticking off is simulated as an outside change: the first row is dropped and the
            // store announces it.
            Q_EMIT store.changed();
        } else {
            item("newReminder")->forceActiveFocus();
            type("Water plants");
            QTest::keyClick(window.get(), Qt::Key_Return);
        }
        store.answerAll();
        QCoreApplication::processEvents();
        // A positive contentY shows the list was not sent back to its top, as a model reset would
        // do.
        QVERIFY(list->property("contentY").toReal() > 0);
    }

    void returnAddsTheTitleAndEmptiesTheField()
    {
        showTab();
        store.answerAll();
        QTRY_VERIFY(item("newReminder"));
        item("newReminder")->forceActiveFocus();
        // The surrounding spaces check that only the trimmed title is added.
        type(" Water plants ");
        QTest::keyClick(window.get(), Qt::Key_Return);
        QCOMPARE(store.added, QStringList {"Water plants"});
        QCOMPARE(item("newReminder")->property("text").toString(), QString());
        // A second Return on the now empty field must add nothing.
        QTest::keyClick(window.get(), Qt::Key_Return);
        QCOMPARE(store.added.size(), 1);
    }

    // The field is a line of text; a press on its line around it, the plus
    // included, takes the keyboard as the search bar's capsule does.
    void pressingBesideTheNewReminderFieldFocusesIt()
    {
        showTab();
        store.answerAll();
        QTRY_VERIFY(item("newReminderLine"));
        QSignalSpy drawn(window.get(), &QQuickWindow::frameSwapped);
        window->update();
        QVERIFY(drawn.wait(5000));
        const QQuickItem *line = item("newReminderLine");
        // The press lands near the corner of the line rather than at the field's centre.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, line->mapToScene(QPointF(2, 2)).toPoint());
        QVERIFY(item("newReminder")->hasActiveFocus());
    }

    void theQuickNoteIsSavedAfterTypingAndAtQuit()
    {
        showTab();
        QVERIFY(item("placeholder"));
        item("quickNoteEditor")->forceActiveFocus();
        type("hi");
        QVERIFY(!item("placeholder"));
        // Nothing is written until the wait after typing has passed.
        QVERIFY(!QFile::exists(notePath()));
        // Advancing the fake clock 0.6 s ends the wait, and the note is written with what was
        // typed so far.
        clock.advance(0.6);
        QFile saved(notePath());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("hi"));
        type("!");
        // The "!" is still unsaved here; after these quit steps the file must hold it too.
        feature->quit(Feature::QuitStep::ScreenUnlock);
        feature->quit(Feature::QuitStep::QuickNote);
        saved.seek(0);
        QFile again(notePath());
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray("hi!"));
    }

    // Leaving the card, hidden with the island or gone with another tab,
    // saves what was typed at once, before the wait after typing is over.
    void theQuickNoteIsSavedWhenTheCardGoes_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("hidden") << false;
        QTest::newRow("gone") << true;
    }

    void theQuickNoteIsSavedWhenTheCardGoes()
    {
        QFETCH(bool, destroyed);
        showTab();
        item("quickNoteEditor")->forceActiveFocus();
        type("draft");
        QVERIFY(!QFile::exists(notePath()));

        // Destroying the root and hiding it are the two ways the card goes; both must save "draft"
        // at once, with no clock advance.
        if (destroyed)
            root.reset();
        else
            root->setVisible(false);

        QFile saved(notePath());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("draft"));
    }

    void unavailableStoreShowsItsState()
    {
        // The store is unavailable before the tab is built, so the view must start in its access
        // state, with neither the allow button nor the entry field.
        store.available = false;
        Q_EMIT store.availabilityChanged();
        showTab();
        QTRY_VERIFY(item("accessMessage"));
        QVERIFY(!item("allowAccess"));
        QVERIFY(!item("newReminder"));
        // Restored by hand because init does not reset this flag on the shared store.
        store.available = true;
    }

    // Dates in the locale's own order and words ("1. März", "3月1日"), times
    // with its own hour cycle.
    void dueText_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isOverdue");
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QDateTime yesterday = nineInTheMorning.addDays(-1);
        // Overdue dates show the day only, in the locale's own form.
        QTest::newRow("yesterday") << us << yesterday << "Mar 1" << true;
        QTest::newRow("yesterday in German") << QLocale(QLocale::German) << yesterday << "1. März" << true;
        QTest::newRow("yesterday in Japanese") << QLocale(QLocale::Japanese) << yesterday << "3月1日" << true;
        QTest::newRow("today 15:00") << us << nineInTheMorning.addSecs(6 * 3600) << "3:00\u202fPM" << false;
        QTest::newRow("today 15:00 in German")
            << QLocale(QLocale::German) << nineInTheMorning.addSecs(6 * 3600) << "15:00" << false;
        // A reminder due at today's midnight shows as a time and is not overdue.
        QTest::newRow("today, no time")
            << us << nineInTheMorning.date().startOfDay() << "12:00\u202fAM" << false;
        // An invalid date stands for no due date: empty text, not overdue.
        QTest::newRow("none") << us << QDateTime() << "" << false;
    }

    void dueText()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDateTime, due);
        QFETCH(QString, text);
        QFETCH(bool, isOverdue);
        // The view model reads the feature's reminders with the given locale; "now" is passed in
        // explicitly.
        RemindersViewModel model(feature->reminders(), clock, locale);
        const ReminderItem reminder {"id", "t", due.isValid() ? std::optional(due) : std::nullopt, {}};
        QCOMPARE(model.dueText(reminder, nineInTheMorning), text);
        QCOMPARE(RemindersViewModel::isOverdue(reminder, nineInTheMorning), isOverdue);
    }
};

VANTO_TEST_MAIN(NotesFeatureTest)
#include "NotesFeatureTest.moc"
