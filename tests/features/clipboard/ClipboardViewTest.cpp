/*
 * Checks the clipboard feature as a whole. ClipboardFeature registers itself with an
 * IslandRegistry, starts and stops monitoring only at its own start-up and quit steps, and after
 * that follows the history setting through queued events. ShownTab builds the feature over the
 * fixture's fake clipboard, settings and clock, runs the clipboard start-up step and opens the tab
 * window on the registry. The QML view is then driven by clicks and checked through visible object
 * names, card texts and properties. The QTRY waits are needed because the view changes only once
 * the event loop runs.
 */
#include "ClipboardFixture.h"
#include "ClipboardTabWindow.h"
#include "fakes/ObjectCensus.h"
#include "features/clipboard/ClipboardFeature.h"

#include <QQuickItem>
#include <QTest>

// The feature over an in-memory clipboard, past its start-up step.
struct ShownTab : ClipboardFixture {
    // Declared before the feature and after the fixture's members, because the feature's
    // initializer refers to both and members are built in declaration order.
    IslandRegistry registry;
    ClipboardFeature feature {registry, clipboard, settings, clock};
    std::unique_ptr<ClipboardTabWindow> tab;

    explicit ShownTab(bool historyOn = true)
    {
        // The setting is chosen before the start-up step, so monitoring starts or stays off
        // according to it.
        settings.setKeepsClipboardHistory(historyOn);
        feature.startUp(Feature::StartUpStep::Clipboard);
        // The window is opened only after the start-up step, on the registry the feature
        // registered with.
        tab = std::make_unique<ClipboardTabWindow>(registry);
    }
    // The window goes first, while the feature and registry it shows still exist.
    ~ShownTab() { tab.reset(); }
};

class ClipboardViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void takesPartInItsStepsOnly()
    {
        ClipboardFixture f;
        IslandRegistry registry;
        ClipboardFeature feature(registry, f.clipboard, f.settings, f.clock);
        // Building the feature is enough to register it and its tab view.
        QCOMPARE(registry.features(), QList<Feature *> {&feature});
        QCOMPARE(registry.tabView(NotchTab::Clipboard).fileName(), "ClipboardView.qml");

        // The Messages step belongs to another feature: monitoring stays off, and setting changes
        // made before the clipboard step are ignored even after queued events run.
        feature.startUp(Feature::StartUpStep::Messages);
        QVERIFY(!feature.service().isMonitoring());
        f.settings.setKeepsClipboardHistory(false);
        f.settings.setKeepsClipboardHistory(true);
        QCoreApplication::processEvents();
        QVERIFY2(!feature.service().isMonitoring(), "followed before its step");
        feature.startUp(Feature::StartUpStep::Clipboard);
        QVERIFY(feature.service().isMonitoring());
        // In the same way, only the Clipboard quit step stops monitoring.
        feature.quit(Feature::QuitStep::Messages);
        QVERIFY(feature.service().isMonitoring());
        feature.quit(Feature::QuitStep::Clipboard);
        QVERIFY(!feature.service().isMonitoring());
    }

    // Applied after the setter has returned, never inside it.
    void followsItsSettingFromItsStepOn()
    {
        ClipboardFixture f;
        IslandRegistry registry;
        ClipboardFeature feature(registry, f.clipboard, f.settings, f.clock);
        feature.startUp(Feature::StartUpStep::Clipboard);
        f.settings.setKeepsClipboardHistory(false);
        // The setter returns with monitoring unchanged; the change takes effect once queued events
        // are processed.
        QVERIFY2(feature.service().isMonitoring(), "applied inside the setter");
        QCoreApplication::processEvents();
        QVERIFY(!feature.service().isMonitoring());
        f.settings.setKeepsClipboardHistory(true);
        QCoreApplication::processEvents();
        QVERIFY(feature.service().isMonitoring());
    }

    void offStateTurnsTheHistoryOn()
    {
        // With history off, the tab shows its off state and a Turn On button instead of the empty
        // state.
        ShownTab t(false);
        QVERIFY(t.tab->visible("offState"));
        t.tab->render("clipboard-off");
        QVERIFY(!t.tab->visible("emptyState"));
        auto *turnOn = t.tab->visible("actionButton");
        QVERIFY(turnOn);
        QCOMPARE(turnOn->property("text"), "Turn On");

        // The click turns the setting on and starts monitoring, and the empty state then replaces
        // the off state.
        t.tab->click(turnOn);
        QVERIFY(t.settings.keepsClipboardHistory());
        QVERIFY(t.service.isMonitoring());
        QTRY_VERIFY(t.tab->visible("emptyState"));
        t.tab->render("clipboard-empty");
        QVERIFY(!t.tab->visible("offState"));
        QVERIFY(!t.tab->visible("actionButton"));
    }

    void cardsCopyAgainAndGo()
    {
        ShownTab t;
        for (const char *value : {"first", "second", "third"})
            t.copyText(value);
        // Cards appear newest first.
        QTRY_COMPARE(t.tab->cardTexts(), (QStringList {"third", "second", "first"}));

        // The third card is "first": clicking it writes it to the clipboard again and moves it to
        // the top, where its badge clears after 1.2 s of clock time.
        t.tab->click(t.tab->cards().at(2));
        QCOMPARE(std::get<QString>(t.clipboard.writes.back()), "first");
        QTRY_COMPARE(t.tab->cardTexts(), (QStringList {"first", "third", "second"}));
        QTRY_VERIFY(t.tab->cards().first()->property("isRecentlyCopied").toBool());
        t.clock.advance(1.2);
        QTRY_VERIFY(!t.tab->cards().first()->property("isRecentlyCopied").toBool());

        // Card 1 is now "third"; its remove button drops only that card.
        QQuickItem *remove = findItem(t.tab->cards().at(1), "removeButton");
        t.tab->click(remove);
        QTRY_COMPARE(t.tab->cardTexts(), (QStringList {"first", "second"}));

        // Clear history empties the service as well as the view.
        t.tab->click(t.tab->visible("clearHistory"));
        QTRY_VERIFY(t.tab->visible("emptyState"));
        QVERIFY(t.service.items().isEmpty());
    }

    // With the island closed the row stays as it was; shown again, it takes
    // the new card and keeps the cards it had, their times told afresh.
    void aHiddenRowMakesNoCardsUntilItShows()
    {
        ShownTab t;
        t.copyText("first");
        QTRY_COMPARE(t.tab->cardTexts(), QStringList {"first"});
        QQuickItem *firstCard = t.tab->cards().first();
        QCOMPARE(firstCard->property("time").toString(), "now");
        // Hides the row before the census starts, so only work done while it is hidden gets
        // counted.
        t.tab->root()->setVisible(false);

        // From here on, counts the objects made and destroyed under the root.
        ObjectCensus census(t.tab->root());
        t.clock.advance(120);
        t.copyText("second");
        t.copyText("third");
        QTRY_COMPARE(t.feature.service().items().size(), 3);
        // Grabbing the window renders a frame, and the counts must still be zero after it.
        t.tab->root()->window()->grabWindow();
        QCOMPARE(census.made(), 0);
        QCOMPARE(census.destroyed(), 0);

        // Shown again, the row adds the two new cards but keeps the original object for "first",
        // now the last card, and works its time text out again.
        t.tab->root()->setVisible(true);
        QTRY_COMPARE(t.tab->cardTexts(), (QStringList {"third", "second", "first"}));
        QCOMPARE(census.destroyed(), 0);
        QCOMPARE(t.tab->cards().last(), firstCard);
        QTRY_COMPARE(firstCard->property("time").toString(), "2 minutes ago");
    }

    void imagesAndFilesShowTheirPreview()
    {
        ShownTab t;
        // Three files, then a PNG: the file card's text joins the first name with "+2 more".
        t.copy({{"text/uri-list", "file:///tmp/a.txt\nfile:///tmp/b\nfile:///tmp/c\n"}});
        t.copy({{"image/png", ClipboardFixture::png(Qt::red)}});
        QTRY_COMPARE(t.tab->cardTexts(), (QStringList {"image", "a.txt+2 more"}));
        auto *preview = findItem(t.tab->cards().first(), "imagePreview");
        // Status 1 is Image.Ready, so the preview has finished loading before its size is read.
        QTRY_COMPARE(preview->property("status").toInt(), 1);
        QCOMPARE(QSizeF(preview->implicitWidth(), preview->implicitHeight()), QSizeF(8, 6));
    }

    // A long name is shortened in its middle over two lines, keeping its
    // extension; a folder copied with a trailing "/" shows its name.
    void fileNamesKeepTheirEnds_data()
    {
        QTest::addColumn<QByteArray>("uri");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // Each row gives a file URI and the text the shown name must start and end with.
        QTest::newRow("short") << QByteArray("file:///tmp/a.txt") << "a.txt"
                               << "a.txt";
        QTest::newRow("long") << QByteArray("file:///tmp/Quarterly%20report%20for%20the%20board%20meeting"
                                            "%20in%20March%202026%20final%20version%20three.pdf")
                              << "Quarterly"
                              << "three.pdf";
        QTest::newRow("folder with a trailing slash") << QByteArray("file:///tmp/Project/") << "Project"
                                                      << "Project";
    }

    void fileNamesKeepTheirEnds()
    {
        QFETCH(QByteArray, uri);
        QFETCH(QString, start);
        QFETCH(QString, end);
        ShownTab t;
        // The newline ends the single URI line of the list.
        t.copy({{"text/uri-list", uri + "\n"}});
        QTRY_COMPARE(t.tab->cards().size(), 1);
        QQuickItem *name = findItem(t.tab->cards().first(), "fileName");
        const QString shown = name->property("text").toString();
        QVERIFY2(shown.startsWith(start) && shown.endsWith(end), qPrintable(shown));
        // The name must fit in at most two lines without the text element truncating it, so any
        // shortening is in the text itself.
        QVERIFY(!name->property("truncated").toBool());
        QVERIFY(name->property("lineCount").toInt() <= 2);
    }
};

VANTO_TEST_MAIN(ClipboardViewTest)
#include "ClipboardViewTest.moc"
