/*
 * Drives the home tab's QML views in a real window against fake platform services. Each test
 * checks what the user sees and what reaches the fakes: clock and cards, the weather row's states,
 * the full-screen weather effect, the search bar, and the app shortcuts row and editor. A test
 * builds a HomeTab and changes settings, the fake clock or the fake HTTP answers. It then looks
 * items up by objectName and clicks or types into the window, using QTRY_ checks where the views
 * only update once the event loop runs. One test swaps the fake HTTP client for a real one talking
 * to a loopback server.
 */
#include "LoopbackHttpServer.h"
#include "WeatherFixture.h"
#include "core/ScreenCoordinates.h"
#include "fakes/FakePanelWindows.h"
#include "fakes/FakePointerMonitor.h"
#include "fakes/FakeProcessLauncher.h"
#include "fakes/FakeReduceMotion.h"
#include "fakes/FakeScreens.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/QuickItems.h"
#include "features/home/HomeFeature.h"
#include "notch/IslandContext.h"
#include "notch/IslandRegistry.h"
#include "notch/NotchViewModel.h"
#include "platform/linux/GioDesktopApplications.h"
#include "platform/linux/NetworkHttpClient.h"
#include "shared/ClockFormat.h"

#include <QFile>
#include <QGuiApplication>
#include <QNetworkProxy>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The Home tab as the registry names it, in a window of the open island's
// content size, with a stand-in now-playing card and no calendar card.
struct HomeTab : WeatherFixture {
    // The fakes are declared before feature because its constructor takes references to them, and
    // members are built in declaration order.
    FakeWorkspace opener;
    FakeProcessLauncher launcher;
    FakeReduceMotion reduceMotion;
    FakeScreens screens;
    FakePointerMonitor pointer;
    FakePanelWindows windows;
    GioDesktopApplications applications;
    IslandRegistry registry;
    HomeFeature feature;
    QTemporaryDir cards;
    // Counts calls of the registry's open-settings callback.
    int settingsOpened = 0;
    QQmlEngine engine;
    QQuickWindow window;
    // Declared last, so the created view is destroyed before the window it is parented into and
    // before the engine that made it.
    std::unique_ptr<QQuickItem> root;

    // With `realHttp` the weather comes over it from `endpoints`.
    explicit HomeTab(bool withPlace = true, HttpClient *realHttp = nullptr, WeatherEndpoints endpoints = {})
        : WeatherFixture(withPlace), feature(registry, settings, clock,
                                         {realHttp ? *realHttp : http, opener, launcher, reduceMotion,
                                             screens, pointer, windows, applications},
                                         std::move(endpoints))
    {
        // The feature uses realHttp when one is given, otherwise the fixture's own http. The
        // settings window is replaced by a counter, so a click that should open it can be
        // observed.
        registry.setOpenSettingsWindow([this] { ++settingsOpened; });
        QFile card(cards.filePath("StandInCard.qml"));
        if (!card.open(QIODevice::WriteOnly))
            qFatal("cannot write the stand-in card");
        // The card declares a notchTheme property and an implicit width of 150; its objectName
        // standInCard is what the tests look for.
        card.write("import QtQuick\nRectangle { objectName: \"standInCard\"; property QtObject notchTheme; "
                   "color: \"#333\"; implicitWidth: 150 }\n");
        card.close();
        // Registered as the now-playing card. No calendar card is registered, so the view has only
        // this card to lend.
        registry.setHomeCardView(IslandRegistry::HomeCard::NowPlaying, QUrl::fromLocalFile(card.fileName()));
    }

    void show() { showView(registry.tabView(NotchTab::Home)); }

    void showView(const QUrl &view)
    {
        // The registry is attached to the engine before the component is compiled from it.
        registry.attach(engine);
        QQmlComponent component(&engine, view);
        // create() gives null on a load error, and qobject_cast gives null if the root is not a
        // QQuickItem; either case ends the run with the component's errors.
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!root)
            qFatal("%s", qPrintable(component.errorString()));
        window.setColor(Qt::black);
        // The window and the root share the 580 by 150 size of the open island's content.
        window.resize(580, 150);
        root->setParentItem(window.contentItem());
        root->setSize(QSizeF(580, 150));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("The window was never exposed");
    }

    // Tests treat a null result as the item not being on screen.
    QQuickItem *visible(const QString &name) const { return findVisibleItem(root.get(), name); }
    QString text(const QString &name) const
    {
        QQuickItem *item = visible(name);
        // An item that is not visible reads as an empty string.
        return item ? item->property("text").toString() : QString();
    }
    void click(QQuickItem *item)
    {
        // Clicks the item's centre mapped to scene coordinates, so the press goes through the
        // scene's normal hit testing.
        QTest::mouseClick(&window, Qt::LeftButton, {},
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    // The desktop entry of an application named "App" with these further keys.
    QString addApplication(const QByteArray &keys)
    {
        // The path is fixed, so a second call within one test rewrites the same file.
        const QString path = cards.filePath("app.desktop");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the desktop entry");
        // The file is closed when it leaves scope, so its contents are on disk before the caller
        // uses the path.
        file.write("[Desktop Entry]\nType=Application\nName=App\n" + keys);
        return path;
    }
    void render(const QString &name)
    {
        // A screenshot is saved only when VANTO_RENDER_DIR is set; otherwise render does nothing.
        if (qEnvironmentVariableIsSet("VANTO_RENDER_DIR"))
            window.grabWindow().save(qEnvironmentVariable("VANTO_RENDER_DIR") + "/" + name + ".png");
    }
};

}

class HomeViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Loopback requests must not be routed through a system proxy.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }

    void theClockTicksAndTheLentCardsShow()
    {
        HomeTab t;
        QCOMPARE(t.registry.tabView(NotchTab::Home).fileName(), "HomeView.qml");
        t.show();
        // Both labels must match ClockFormat for the fake clock's time in the default locale.
        QCOMPARE(t.text("time"), ClockFormat::time(t.clock.now(), QLocale()));
        QCOMPARE(t.text("date"), ClockFormat::date(t.clock.now(), QLocale()));
        // After sixty seconds of fake time the time label must change; QTRY waits for the view to
        // refresh.
        t.clock.advance(60);
        QTRY_COMPARE(t.text("time"), ClockFormat::time(t.clock.now(), QLocale()));
        QVERIFY(t.visible("standInCard"));
        // No calendar card was registered, and the default settings show no second row.
        QVERIFY(!t.visible("calendarCard"));
        QVERIFY(!t.visible("secondRow"));
        t.render("home-top-row");
    }

    void theWeatherRowGoesThroughItsStates()
    {
        // Without a place the row asks for a city, and its button opens the settings window.
        HomeTab t(false);
        t.show();
        QTRY_VERIFY(t.visible("setCityText"));
        t.click(t.visible("weatherButton"));
        QCOMPARE(t.settingsOpened, 1);

        // Setting a place puts the row into loading, but no request is made until the refresh
        // below.
        t.setPlace(52.52, 13.41);
        QTRY_VERIFY(t.visible("loadingText"));
        // A new place is fetched the next time the row comes on screen.
        t.feature.weather().refresh(false);
        QCOMPARE(t.http.pendingCount(), 1);
        // A transport failure shows the failure text; clicking the button retries and goes back to
        // loading.
        t.http.failTransport();
        QTRY_VERIFY(t.visible("failureText"));
        t.click(t.visible("weatherButton"));
        QTRY_VERIFY(t.visible("loadingText"));
        t.http.answer(WeatherFixture::forecast(12.3, 61, 1));
        // A temperature of 12.3 shows as 12°, and the label and the high and low come from the
        // same answer.
        QTRY_COMPARE(t.text("temperature"), "12°");
        QCOMPARE(t.text("conditionLabel"), "Rain");
        QCOMPARE(t.text("highLow"), "H 5°  L -1°");
        t.render("home-weather");

        // Turning weather off removes the whole capsule.
        t.settings.setShowsWeather(false);
        QTRY_VERIFY(!t.visible("weatherCapsule"));
    }

    void theWeatherComesFromTheForecastService()
    {
        LoopbackHttpServer server;
        // Only the forecast path is routed, and the same server stands in for both endpoints.
        server.route(
            "/v1/forecast", {LoopbackHttpServer::Mode::Answer, 200, WeatherFixture::forecast(-3.5, 71, 0)});
        NetworkHttpClient http;
        // The default place is used, so the request must carry latitude 52.52 and longitude 13.41.
        HomeTab t(true, &http, {server.base(), server.base()});
        t.show();
        // A temperature of -3.5 is expected to show as -4°. The long timeout allows for real
        // sockets.
        QTRY_COMPARE_WITH_TIMEOUT(t.text("temperature"), "-4°", 20000);
        QCOMPARE(t.text("conditionLabel"), "Snow");
        // Exactly one request reaches the server.
        QCOMPARE(server.requestLines.size(), 1);
        QVERIFY(server.requestLines.first().startsWith("GET /v1/forecast?latitude=52.52&longitude=13.41&"));
    }

    // Under Reduce Motion or without a compositor nothing plays; the island closes either way.
    void aClickOnTheConditionsPlaysTheEffectAndClosesTheIsland_data()
    {
        // Each row sets whether Reduce Motion is on, whether a compositor runs, and whether the
        // effect is expected to play.
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<bool>("compositor");
        QTest::addColumn<bool>("plays");
        QTest::newRow("plays") << false << true << true;
        QTest::newRow("reduce motion") << true << true << false;
        QTest::newRow("no compositor") << false << false << false;
    }

    void aClickOnTheConditionsPlaysTheEffectAndClosesTheIsland()
    {
        QFETCH(bool, reduceMotion);
        QFETCH(bool, compositor);
        QFETCH(bool, plays);
        HomeTab t;
        // The single fake screen is the primary screen converted into the spec's coordinates. The
        // pointer sits at its centre, so the effect is placed on that screen.
        const QRect primary = QGuiApplication::primaryScreen()->geometry();
        ScreenInfo screen;
        screen.frame = screen.visibleFrame = ScreenCoordinates(primary).toSpec(primary);
        t.screens.set({screen});
        t.pointer.setLocation({screen.frame.midX(), screen.frame.midY()});
        t.reduceMotion.set(reduceMotion);
        t.windows.setHasCompositor(compositor);
        // The city is stored with its country, but the effect's subtitle checked below shows only
        // the part before the comma.
        t.settings.setWeatherCityName(QStringLiteral("Berlin, Germany"));
        NotchViewModel island(t.clock, t.reduceMotion);
        int dismissed = 0;
        // Counts requests to close the island.
        island.setOnDismissRequest([&] { ++dismissed; });
        IslandContext context(&island);
        t.show();
        // The context reaches the view through its islandContext property, after the view is
        // shown.
        t.root->setProperty("islandContext", QVariant::fromValue(&context));
        t.http.answer(WeatherFixture::forecast(12.3, 61, 1));
        QTRY_COMPARE(t.text("temperature"), "12°");

        t.click(t.visible("weatherButton"));
        // The island is asked to close in every row, whether or not the effect plays.
        QCOMPARE(dismissed, 1);
        QCOMPARE(t.feature.weatherEffect().isPresenting(), plays);
        QCOMPARE(t.windows.overlays.size(), plays ? 1 : 0);
        if (!plays)
            return;
        QWindow *effect = t.windows.overlays.first();
        // An empty input region lets clicks pass through the overlay. The overlay also covers the
        // primary screen and never takes focus.
        QVERIFY(t.windows.inputRegions.value(effect).isEmpty());
        QCOMPARE(effect->geometry(), primary);
        QVERIFY(effect->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
        auto *quick = qobject_cast<QQuickWindow *>(effect);
        QVERIFY(quick);
        QTRY_COMPARE(findVisibleItem(quick->contentItem(), "effectSubtitle")->property("text").toString(),
            "Rain \u00b7 Berlin");
        QCOMPARE(
            findVisibleItem(quick->contentItem(), "effectTemperature")->property("text").toString(), "12°");
        // Three seconds of fake time end the effect.
        t.clock.advance(3);
        QVERIFY(!t.feature.weatherEffect().isPresenting());
    }

    // The hot key opened the island for searching: the bar takes the keyboard
    // once, Return and Escape close the island, a failed open keeps it.
    void theSearchBarAnswersTheIsland()
    {
        HomeTab t;
        t.settings.setShowsSearchBar(true);
        NotchViewModel island(t.clock, t.reduceMotion);
        int dismissed = 0;
        island.setOnDismissRequest([&] { ++dismissed; });
        // Acts as if the hot key opened the island: the field takes focus on show, and the pending
        // flag is cleared so this happens only once.
        island.setPendingSearchFocus(true);
        IslandContext context(&island);
        t.show();
        t.root->setProperty("islandContext", QVariant::fromValue(&context));
        QQuickItem *field = t.visible("searchField");
        QTRY_VERIFY(field->hasActiveFocus());
        QVERIFY(!island.pendingSearchFocus());

        // Sends one key per character as its Latin-1 code, which holds for the ASCII text typed
        // here.
        const auto type = [&](const QString &text) {
            for (const QChar c : text)
                QTest::keyClick(&t.window, c.toLatin1());
        };
        type("c++ tips");
        QTest::keyClick(&t.window, Qt::Key_Return);
        // The plus signs and the space are percent-encoded in the query, and the field is cleared
        // after a successful open.
        QCOMPARE(t.opener.opened.last().toString(QUrl::FullyEncoded),
            "https://www.google.com/search?q=c%2B%2B%20tips");
        QCOMPARE(dismissed, 1);

        // When opening fails, the island stays open and the typed text is kept.
        t.opener.succeeds = false;
        type("example.com");
        QTest::keyClick(&t.window, Qt::Key_Return);
        QCOMPARE(dismissed, 1);
        QCOMPARE(field->property("text").toString(), "example.com");

        // The first Escape closes the island and clears the field; a second Escape on the empty
        // field asks to close again.
        QTest::keyClick(&t.window, Qt::Key_Escape);
        QCOMPARE(dismissed, 2);
        QTRY_COMPARE(field->property("text").toString(), "");
        QTest::keyClick(&t.window, Qt::Key_Escape);
        QCOMPARE(dismissed, 3);
    }

    void theShortcutEditorKeepsGoneEntriesRemovable()
    {
        HomeTab t;
        // One existing entry plus seven paths to files that were never written, eight in all; with
        // these stored, the add button is disabled.
        const QString entry = t.addApplication("Exec=true\n");
        QStringList stored {entry};
        for (int i = 0; i < 7; ++i)
            stored << t.cards.filePath(QString("gone%1.desktop").arg(i));
        t.settings.setAppShortcutPaths(stored);
        t.showView(QUrl("qrc:/Vanto/Features/Home/qml/AppShortcutsSettingsView.qml"));
        QTRY_VERIFY(t.visible("addApps"));
        QVERIFY(!t.visible("addApps")->property("enabled").toBool());

        // The first remove button belongs to the existing entry. Removing it leaves the seven gone
        // paths and enables adding again.
        t.click(t.visible("removeShortcut"));
        QTRY_COMPARE(t.settings.appShortcutPaths().size(), 7);
        QTRY_VERIFY(t.visible("addApps")->property("enabled").toBool());
        QTRY_VERIFY(t.visible("removeShortcut"));
        t.click(t.visible("removeShortcut"));
        QTRY_COMPARE(t.settings.appShortcutPaths().size(), 6);
        // Which gone row the second click meets depends on how far the list
        // has rebuilt its rows; that a gone entry went is what counts.
        QVERIFY(!t.settings.appShortcutPaths().contains(entry));
    }

    void theSecondRowSearchesAndLaunches()
    {
        HomeTab t;
        // The %U field code has no URLs to fill, so the launch carries only --new.
        const QString entry = t.addApplication("Icon=app\nExec=/usr/bin/true --new %U\n");
        t.settings.setAppShortcutPaths({entry});
        t.settings.setShowsSearchBar(true);
        t.settings.setShowsAppShortcuts(true);
        t.show();
        QTRY_VERIFY(t.visible("secondRow"));

        t.click(t.visible("searchField"));
        QTRY_VERIFY(t.visible("searchField")->hasActiveFocus());
        for (const QChar c : QStringLiteral("example.org/docs"))
            QTest::keyClick(&t.window, c.toLatin1());
        QTest::keyClick(&t.window, Qt::Key_Return);
        // Text without a scheme opens as an https address, and the field clears afterwards.
        QCOMPARE(t.opener.opened, QList<QUrl> {QUrl("https://example.org/docs")});
        QTRY_COMPARE(t.visible("searchField")->property("text").toString(), "");
        t.render("home-second-row");

        t.click(t.visible("shortcut"));
        QCOMPARE(t.launcher.launches.size(), 1);
        QCOMPARE(t.launcher.launches[0].program, "/usr/bin/true");
        QCOMPARE(t.launcher.launches[0].arguments, QStringList {"--new"});

        // With no shortcuts left, the row shows its hint instead.
        t.settings.setAppShortcutPaths({});
        QTRY_VERIFY(t.visible("shortcutsHint"));
    }

    // The second row: the search bar takes what the shortcuts leave; the
    // shortcuts alone sit in the middle.
    void theSecondRowPlacesItsParts_data()
    {
        QTest::addColumn<bool>("search");
        QTest::addColumn<bool>("shortcuts");
        QTest::newRow("search bar alone") << true << false;
        QTest::newRow("both") << true << true;
        QTest::newRow("shortcuts alone") << false << true;
    }

    void theSecondRowPlacesItsParts()
    {
        QFETCH(bool, search);
        QFETCH(bool, shortcuts);
        HomeTab t;
        const QString entry = t.addApplication("Exec=/usr/bin/true\n");
        // The second path has no file behind it.
        t.settings.setAppShortcutPaths({entry, entry + "-gone"});
        t.settings.setShowsSearchBar(search);
        t.settings.setShowsAppShortcuts(shortcuts);
        t.show();
        QTRY_VERIFY(t.visible("secondRow"));
        QQuickItem *row = t.visible("secondRow");
        const auto span = [row](QQuickItem *item) {
            const QRectF box = item->mapRectToItem(row, QRectF(0, 0, item->width(), item->height()));
            return std::pair(box.left(), box.right());
        };

        QQuickItem *bar = t.visible("searchBar");
        QQuickItem *icons = t.visible("appShortcuts");
        QCOMPARE(bar != nullptr, search);
        QCOMPARE(icons != nullptr, shortcuts);
        // The shortcuts take up less than half of the row.
        if (icons)
            QVERIFY(icons->width() > 0 && icons->width() < row->width() / 2);
        if (bar && !icons)
            QCOMPARE(span(bar), std::pair(0.0, row->width()));
        if (bar && icons) {
            QCOMPARE(span(bar).first, 0.0);
            QCOMPARE(span(icons).second, row->width());
            // With both shown, the bar starts at the left edge, the icons end at the right edge,
            // and 12 units separate them.
            QCOMPARE(span(icons).first - span(bar).second, 12.0);
        }
        if (!bar && icons)
            QCOMPARE(span(icons).first + span(icons).second, row->width());
    }

    // An application removed while the island is closed is gone from the
    // row when it opens again.
    void aRemovedApplicationLeavesTheRowOnTheNextOpen()
    {
        HomeTab t;
        const QString entry = t.addApplication("Exec=/usr/bin/true\n");
        t.settings.setAppShortcutPaths({entry});
        t.settings.setShowsAppShortcuts(true);
        t.show();
        QTRY_VERIFY(t.visible("shortcut"));
        // Hiding the view stands for closing the island. The file is deleted while hidden, and
        // showing the view again must drop the shortcut.
        t.root->setVisible(false);
        QVERIFY(QFile::remove(entry));
        t.root->setVisible(true);
        QTRY_VERIFY(t.visible("shortcutsHint"));
        QVERIFY(!t.visible("shortcut"));
    }
};

VANTO_TEST_MAIN(HomeViewTest)
#include "HomeViewTest.moc"
