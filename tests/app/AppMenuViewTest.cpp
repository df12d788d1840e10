/*
 * Builds AppMenuView over AppSettings backed by an empty FakeDefaultsStore and reads its QMenu
 * back as action texts. The helpers find a submenu by its title and rows by their text. The tests
 * check the order of items and that each button emits its own request signal once. They also check
 * that the Theme and Display rows follow the settings both ways: triggering a row writes the
 * setting, and changing the setting moves the check mark.
 */
#include "app/AppMenuView.h"
#include "fakes/FakeDefaultsStore.h"
#include "shared/AppSettings.h"

#include <QSignalSpy>
#include <QTest>

namespace {
QStringList texts(const QList<QAction *> &actions)
{
    QStringList result;
    // Separators have no text, so they read as "---" to show where they sit in the expected list.
    for (QAction *action : actions)
        result << (action->isSeparator() ? QStringLiteral("---") : action->text());
    return result;
}

// Returns the rows of the first submenu with exactly this title, or an empty list when there is
// none, so a renamed submenu fails the comparison instead of the helper.
QList<QAction *> rowsOf(QMenu *menu, const QString &title)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == title && action->menu())
            return action->menu()->actions();
    }
    return {};
}

// Picks out the checked rows; a one-name result shows that the picker marks a single choice.
QStringList checkedRows(const QList<QAction *> &rows)
{
    QStringList checked;
    for (QAction *row : rows) {
        if (row->isChecked())
            checked << row->text();
    }
    return checked;
}

// Returns the first row with exactly this text, or null when none matches.
QAction *rowNamed(const QList<QAction *> &rows, const QString &text)
{
    for (QAction *row : rows) {
        if (row->text() == text)
            return row;
    }
    return nullptr;
}
}

class AppMenuViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void elementsInOrder_data()
    {
        QTest::addColumn<bool>("offersUpdateCheck");
        QTest::addColumn<QStringList>("elements");
        // The update item is built only when offersUpdateCheck is true; the other items keep their
        // order either way.
        QTest::newRow("a build with an update feed")
            << true
            << QStringList({"Settings…", "Check for Updates…", "Theme", "Display", "---", "Quit Vanto"});
        QTest::newRow("no update feed: no update check")
            << false << QStringList({"Settings…", "Theme", "Display", "---", "Quit Vanto"});
    }

    void elementsInOrder()
    {
        QFETCH(bool, offersUpdateCheck);
        QFETCH(QStringList, elements);
        FakeDefaultsStore store;
        AppSettings settings(store, false);
        AppMenuView view(settings, offersUpdateCheck);
        const auto actions = view.menu()->actions();
        QCOMPARE(texts(actions), elements);
        // The first item, Settings…, carries Ctrl+,.
        QCOMPARE(actions.first()->shortcut(), QKeySequence("Ctrl+,"));
        QCOMPARE(texts(rowsOf(view.menu(), "Theme")),
            QStringList({"Classic", "Aurora", "Sunset", "Ocean", "Candy", "Lime", "Liquid Glass"}));
        QCOMPARE(texts(rowsOf(view.menu(), "Display")),
            QStringList({"Notched Screen Only", "Main Screen", "All Screens"}));
    }

    void buttonsReportTheirRequests_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QByteArray>("request");
        // SIGNAL gives the signature string that QSignalSpy connects to, so one row can name any
        // of the view's request signals.
        QTest::newRow("settings") << "Settings…" << QByteArray(SIGNAL(settingsRequested()));
        QTest::newRow("updates") << "Check for Updates…" << QByteArray(SIGNAL(updateCheckRequested()));
        QTest::newRow("quit") << "Quit Vanto" << QByteArray(SIGNAL(quitRequested()));
    }

    void buttonsReportTheirRequests()
    {
        QFETCH(QString, item);
        QFETCH(QByteArray, request);
        FakeDefaultsStore store;
        AppSettings settings(store, false);
        AppMenuView view(settings, true);
        QSignalSpy spy(&view, request.constData());
        rowNamed(view.menu()->actions(), item)->trigger();
        // Exactly one emission: a single trigger must not send the request twice.
        QCOMPARE(spy.count(), 1);
    }

    void themePickerIsBoundBothWays()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, false);
        AppMenuView view(settings, true);
        const auto rows = rowsOf(view.menu(), "Theme");
        // With nothing stored the theme reads as aurora, so only Aurora starts checked.
        QCOMPARE(checkedRows(rows), QStringList {"Aurora"});

        rowNamed(rows, "Ocean")->trigger();
        QCOMPARE(settings.theme(), NotchTheme::ocean);
        // The row writes through to the store as the theme's text, not only to the settings
        // object.
        QCOMPARE(store.values().value("theme").toString(), "ocean");
        QCOMPARE(checkedRows(rows), QStringList {"Ocean"});

        // When the setting changes from the settings side, the menu must move its check mark
        // without any trigger.
        settings.setTheme(NotchTheme::liquidGlass);
        QCOMPARE(checkedRows(rows), QStringList {"Liquid Glass"});
    }

    void displayPickerIsBoundBothWays()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, false);
        AppMenuView view(settings, true);
        const auto rows = rowsOf(view.menu(), "Display");
        // Main Screen is what an empty store gives for the display mode.
        QCOMPARE(checkedRows(rows), QStringList {"Main Screen"});

        rowNamed(rows, "All Screens")->trigger();
        QCOMPARE(settings.displayMode(), NotchDisplayMode::allScreens);
        QCOMPARE(checkedRows(rows), QStringList {"All Screens"});

        settings.setDisplayMode(NotchDisplayMode::notchedScreenOnly);
        QCOMPARE(checkedRows(rows), QStringList {"Notched Screen Only"});
    }
};

VANTO_TEST_MAIN(AppMenuViewTest)
#include "AppMenuViewTest.moc"
