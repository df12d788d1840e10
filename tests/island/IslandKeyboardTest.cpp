/*
 * Drives the open island with the keyboard alone and checks where the focus goes and what each key
 * does. KeyedIsland builds the whole island with the search bar on and one reminder, activates its
 * window and clicks a field, so keys start inside the island. tabRound and tabTo then press Tab
 * and read each focused control's accessible name through labelOf. The tests check that Tab
 * reaches the tab bar and the tab's own controls with a ring that follows, that Space, Return and
 * Enter press the focused control, and that Escape asks for one dismissal from any focused
 * control.
 */
#include "WholeIsland.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

namespace {

QString labelOf(QQuickItem *item)
{
    // A null item or an item with no interface gives an empty name, so a nameless control still
    // takes a place in a round.
    QAccessibleInterface *iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The island on `tab`, holding the keyboard since the user clicked `field`.
struct KeyedIsland : WholeIsland {
    explicit KeyedIsland(NotchTab tab, const QString &field)
    {
        // The Home row clicks searchField, which only shows with the search bar on.
        settings.setShowsSearchBar(true);
        // One reminder, so the Notes tab shows the row whose button the tests look for by name.
        reminderStore.reminders = {{"list:a", "Buy milk", std::nullopt, QColor("#62a0ea")}};
        showOpen(tab);
        reminderStore.answerAll();
        // Key clicks go to the active window; until it is active, Tab and Escape never reach the
        // island. A constructor cannot report a failed check, so qFatal ends the run.
        window->requestActivate();
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("The window never became active");
        settle();
        // The click at the field's centre gives it active focus, the point each round starts from.
        QQuickItem *target = findVisibleItem(view, field);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    QQuickItem *focused() const { return window->activeFocusItem(); }

    // Tabs on until the focus comes back to where it started; the names of
    // what had it on the way.
    QStringList tabRound()
    {
        QQuickItem *start = focused();
        QStringList names;
        // The cap of 50 presses ends the loop even when the focus never returns to the start. With
        // nine controls after the field, the tenth press lands on the field again and nine names
        // come back; the start itself is never listed.
        for (int i = 0; i < 50; ++i) {
            QTest::keyClick(window.get(), Qt::Key_Tab);
            if (focused() == start)
                return names;
            names << labelOf(focused());
        }
        return names;
    }

    // Tabs to the control of that name; false when Tab never reaches it.
    bool tabTo(const QString &name)
    {
        // Stops at the first control with that name, so when two share a name, the one Tab reaches
        // first wins.
        for (int i = 0; i < 50; ++i) {
            QTest::keyClick(window.get(), Qt::Key_Tab);
            if (labelOf(focused()) == name)
                return true;
        }
        return false;
    }

    // Raised by the dismiss handler the Escape test installs.
    int dismissals = 0;
};

}

class IslandKeyboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // labelOf reads names only from accessible interfaces.
    void initTestCase() { QAccessible::setActive(true); }

    void tabGoesThroughTheTabBarAndTheTabsControlsWithARing_data()
    {
        QTest::addColumn<NotchTab>("tab");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("controls");
        QTest::newRow("Notes") << NotchTab::Notes << "newReminder"
                               << QStringList {"Mark Buy milk as done", "Quick Note"};
        QTest::newRow("Home") << NotchTab::Home << "searchField" << QStringList {"Set your city for weather"};
    }

    void tabGoesThroughTheTabBarAndTheTabsControlsWithARing()
    {
        QFETCH(NotchTab, tab);
        QFETCH(QString, field);
        QFETCH(QStringList, controls);
        KeyedIsland shown(tab, field);
        QCOMPARE(shown.focused()->objectName(), field);
        const QStringList round = shown.tabRound();
        // Only membership is checked, so the order and any extra controls in the round do not
        // matter.
        const QStringList header {"Home", "Messages", "Shelf", "Clipboard", "Notes", "Timer", "Settings"};
        for (const QString &name : header + controls)
            QVERIFY2(round.contains(name), qPrintable(round.join(", ")));

        QVERIFY(shown.tabTo("Timer"));
        // The ring is found under the focused Timer button; tabbing on to Settings must hide that
        // same item.
        QQuickItem *ring = findItem(shown.focused(), "focusRing");
        QVERIFY(ring);
        QVERIFY(ring->isVisible());
        QVERIFY(shown.tabTo("Settings"));
        QVERIFY2(!ring->isVisible(), "the ring stayed on a control the keyboard left");
    }

    void spaceAndReturnPressTheFocusedControl_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    void spaceAndReturnPressTheFocusedControl()
    {
        QFETCH(int, key);
        KeyedIsland shown(NotchTab::Notes, "newReminder");
        QVERIFY(shown.tabTo("Timer"));
        // The row keeps the key as an int, so it is cast back to Qt::Key here.
        QTest::keyClick(shown.window.get(), Qt::Key(key));
        QCOMPARE(shown.island.selectedTab(), NotchTab::Timer);
    }

    void escapeClosesTheIslandFromAnyFocusedControl_data()
    {
        QTest::addColumn<QString>("control");
        // An empty name skips tabTo, so Escape is pressed with the focus still in the clicked
        // field.
        QTest::newRow("the field clicked") << QString();
        QTest::newRow("a header tab") << QString("Shelf");
        QTest::newRow("a row's button") << QString("Mark Buy milk as done");
        QTest::newRow("the note") << QString("Quick Note");
    }

    void escapeClosesTheIslandFromAnyFocusedControl()
    {
        QFETCH(QString, control);
        KeyedIsland shown(NotchTab::Notes, "newReminder");
        shown.island.setOnDismissRequest([&shown] { ++shown.dismissals; });
        QVERIFY(control.isEmpty() || shown.tabTo(control));
        QTest::keyClick(shown.window.get(), Qt::Key_Escape);
        // Exactly one: an Escape that two handlers both answered would count two.
        QCOMPARE(shown.dismissals, 1);
    }
};

VANTO_TEST_MAIN(IslandKeyboardTest)
#include "IslandKeyboardTest.moc"
