/*
 * Drives the real settings window in QML through mouse, keyboard and accessibility actions, and
 * checks what each action stores and what it shows. Form keeps settings in a JSON defaults file
 * inside a temporary folder, registers feature settings sections, and creates the clipboard and
 * home features before show() builds the window, so those sections exist when the window first
 * lays out. Items are found by object name. reveal scrolls the form's flickable until an item is
 * on screen before a click, and pressFromAssistant acts through the accessibility action interface
 * instead of the mouse. Tests then read back AppSettings, the defaults store or the fakes.
 */
#include "fakes/FakeClipboard.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeHotKey.h"
#include "fakes/FakeHttpClient.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakePanelWindows.h"
#include "fakes/FakePointerMonitor.h"
#include "fakes/FakeProcessLauncher.h"
#include "fakes/FakeReduceMotion.h"
#include "fakes/FakeScreens.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/QuickItems.h"
#include "features/clipboard/ClipboardFeature.h"
#include "features/home/HomeFeature.h"
#include "notch/GlobalHotKey.h"
#include "notch/IslandRegistry.h"
#include "platform/linux/GioDesktopApplications.h"
#include "platform/linux/JsonDefaultsStore.h"
#include "settings/SettingsViewModel.h"
#include "settings/SettingsWindow.h"
#include "settings/UpdateController.h"
#include "shared/AppSettings.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

using Section = IslandRegistry::SettingsSection;

// Appends a feature's QML path to the fixed resource prefix for feature views.
QUrl featureView(const char *path)
{
    return QUrl(QStringLiteral("qrc:/Vanto/Features/") + QLatin1String(path));
}

// The settings window over settings kept in a file of a temporary folder, with
// the features that bring sections added in an order of their own.
struct Form {
    // Declared first, so the folder exists before openSettings names a file in it and is removed
    // only after every member that uses that file.
    QTemporaryDir folder;
    FakeClock clock;
    // Held by pointer so openSettings can drop and rebuild both over the same file, which is how a
    // test reads back what a relaunch would find.
    std::unique_ptr<JsonDefaultsStore> defaults;
    std::unique_ptr<AppSettings> settings;
    IslandRegistry registry;
    FakeLoginItem loginItem;
    FakeHotKey hotKeyPort;
    GlobalHotKey hotKey {hotKeyPort};
    FakeReduceMotion reduceMotion;
    FakeHttpClient http;
    FakeWorkspace workspace;
    FakeProcessLauncher launcher;
    GioDesktopApplications applications;
    FakeScreens screens;
    FakePointerMonitor pointer;
    FakePanelWindows windows;
    FakeClipboard clipboard;
    std::unique_ptr<ClipboardFeature> clipboardFeature;
    std::unique_ptr<HomeFeature> home;
    FakeDefaultsStore updaterDefaults;
    // The updater gets its own defaults store apart from the settings file, and an empty feed URL,
    // with which the controller offers no checks.
    UpdateController updates {{http, clock, updaterDefaults, workspace}, QUrl(), QStringLiteral("1.2.3")};
    std::unique_ptr<SettingsWindow> window;

    Form()
    {
        openSettings();
        // Sections are registered in an order unlike the one shown, with the clipboard feature
        // created between messages and shelf and home last, so the window cannot take its order
        // from registration.
        registry.addSettingsSection(Section::Timer, featureView("Live/qml/TimerSettingsSection.qml"));
        registry.addSettingsSection(
            Section::Messages, featureView("Messages/qml/MessagesSettingsSection.qml"));
        // The features keep a reference to *settings, so openSettings has to run before them.
        clipboardFeature = std::make_unique<ClipboardFeature>(registry, clipboard, *settings, clock);
        registry.addSettingsSection(Section::Shelf, featureView("Shelf/qml/ShelfSettingsSection.qml"));
        home = std::make_unique<HomeFeature>(registry, *settings, clock,
            HomeFeature::Platform {
                http, workspace, launcher, reduceMotion, screens, pointer, windows, applications});
    }

    // Destroys the window before any other member, since it refers to the settings, registry and
    // fakes.
    ~Form() { window.reset(); }

    void openSettings()
    {
        defaults = std::make_unique<JsonDefaultsStore>(folder.filePath("defaults.json"), clock);
        settings = std::make_unique<AppSettings>(*defaults, false);
    }

    // The window is built only here, so a test can change settings first and have the window open
    // on them; if it never becomes exposed, qFatal stops the whole run.
    void show()
    {
        window = std::make_unique<SettingsWindow>(
            SettingsWindow::Services {*settings, registry, loginItem, hotKey, clock, reduceMotion, updates});
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("The settings window was never exposed");
    }

    // Tests use a null result from visible() to assert that an item is hidden; any() also finds
    // items that are not visible.
    QQuickItem *visible(const QString &name) const { return findVisibleItem(window->form(), name); }

    QQuickItem *any(const QString &name) const { return findItem(window->form(), name); }

    // Scrolls the form so the item shows, then returns where it is in the window.
    QPoint reveal(QQuickItem *item, QPointF at = {-1, -1})
    {
        // The form's contentItem is the flickable, and the flickable's own contentItem is the
        // scrolled content that items are placed in.
        auto *flickable = window->form()->property("contentItem").value<QQuickItem *>();
        auto *content = flickable->property("contentItem").value<QQuickItem *>();
        // A negative x means no point was given, so the item's centre is used.
        const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
        const double y = item->mapToItem(content, local).y();
        // Scrolls so the point sits about mid-window, never above the top: a point 900 down in a
        // 600 tall window gives contentY 600.
        flickable->setProperty("contentY", std::max(0.0, y - window->height() / 2.0));
        // Lets the new scroll position take effect before the point is mapped to the scene.
        QCoreApplication::processEvents();
        return item->mapToScene(local).toPoint();
    }

    void click(QQuickItem *item, QPointF at = {-1, -1})
    {
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, reveal(item, at));
    }

    QString textOf(const QString &name) const { return visible(name)->property("text").toString(); }

    // What a screen reader's "Press" does; the control lists it once.
    static void pressFromAssistant(QQuickItem *item)
    {
        // QVERIFY and QCOMPARE return from this helper on failure, so a missing action interface
        // stops before doAction dereferences it.
        QAccessibleInterface *control = QAccessible::queryAccessibleInterface(item);
        QVERIFY(control && control->actionInterface());
        QCOMPARE(
            control->actionInterface()->actionNames().count(QAccessibleActionInterface::pressAction()), 1);
        control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
};

}

class SettingsViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sectionsKeepTheirFixedOrder()
    {
        Form f;
        f.show();
        // Every section must have height and sit strictly below the one named before it; last
        // starts at -1 so the first section at y 0 still passes.
        const QStringList order {"islandPreview", "themeSection", "islandSection", "generalSection",
            "homeSection", "besideTheNotchSection", "shelfSection", "messagesSection", "clipboardSection",
            "timerSection", "displaySection", "aboutSection"};
        double last = -1;
        for (const QString &name : order) {
            QQuickItem *section = f.visible(name);
            QVERIFY2(section && section->height() > 0, qPrintable(name));
            const double y = section->mapToScene({0, 0}).y();
            QVERIFY2(y > last, qPrintable(name));
            last = y;
        }
        // The switch only exists if the clipboard feature's section content loaded.
        QVERIFY(f.visible("keepsClipboardHistory"));
    }

    void rowsShowOnlyWhileTheirSwitchIsOn_data()
    {
        // Each row pairs a settings property with the row it reveals; the switch for the property
        // is named after it with "Switch" appended.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("dependent");
        QTest::newRow("search bar") << "showsSearchBar"
                                    << "searchEngine";
        QTest::newRow("app shortcuts") << "showsAppShortcuts"
                                       << "appShortcutsEditor";
        QTest::newRow("weather") << "showsWeather"
                                 << "weatherEditor";
        QTest::newRow("messages") << "showsMessages"
                                  << "opensIslandForMessages";
    }

    void rowsShowOnlyWhileTheirSwitchIsOn()
    {
        QFETCH(QString, setting);
        QFETCH(QString, dependent);
        Form f;
        // Set by property name before show, so the dependent row should be visible from the start.
        f.settings->setProperty(qPrintable(setting), true);
        f.show();
        // QTRY because the QML bindings and layout update after the change, not within the call.
        QTRY_VERIFY(f.visible(dependent));

        f.click(f.visible(setting + "Switch"));
        QVERIFY(!f.settings->property(qPrintable(setting)).toBool());
        QTRY_VERIFY(!f.visible(dependent));
        // Reading the defaults store shows the switch wrote through to storage as a JSON false.
        QCOMPARE(f.defaults->value(setting), QJsonValue(false));
    }

    void slidersStoreWholeNumbersWithinTheirBounds()
    {
        Form f;
        f.show();
        QQuickItem *slider = f.visible("islandWidthSlider");
        QVERIFY(!f.visible("resetIsland")->isEnabled());
        // A click one pixel in from the left end must land on the lower bound, and the value label
        // must show it as "<n> pt".
        f.click(slider, {1, slider->height() / 2});
        QCOMPARE(f.settings->islandWidth(), f.settings->lowerBound("islandWidth"));
        QTRY_COMPARE(
            f.textOf("islandWidthValue"), QString("%1 pt").arg(f.settings->lowerBound("islandWidth")));
        QVERIFY(f.visible("resetIsland")->isEnabled());

        // A click 37 percent along lands between the bounds, where a fractional value would show
        // if the slider did not round.
        f.click(slider, {slider->width() * 0.37, slider->height() / 2});
        const double width = f.settings->islandWidth();
        QCOMPARE(width, std::round(width));
        QVERIFY(width > f.settings->lowerBound("islandWidth"));

        // Reset returns width to its default and then disables itself, since the island is back at
        // its defaults.
        f.click(f.visible("resetIsland"));
        QCOMPARE(f.settings->islandWidth(), f.settings->defaultValue("islandWidth").toDouble());
        QTRY_VERIFY(!f.visible("resetIsland")->isEnabled());
    }

    void anAssistivePressDoesWhatAClickDoes()
    {
        Form f;
        // A changed width gives reset something to undo, and app shortcuts must be on for the add
        // button to show.
        f.settings->setIslandWidth(700);
        f.settings->setShowsAppShortcuts(true);
        f.show();

        f.pressFromAssistant(f.visible("keepsClipboardHistorySwitch"));
        QVERIFY(!f.settings->keepsClipboardHistory());
        f.pressFromAssistant(f.visible("launchesAtLoginSwitch"));
        // One press must reach the login item exactly once.
        QCOMPARE(f.loginItem.changes, 1);
        f.pressFromAssistant(f.visible("resetIsland"));
        QCOMPARE(f.settings->islandWidth(), f.settings->defaultValue("islandWidth").toDouble());
        f.pressFromAssistant(f.visible("theme_ocean"));
        QCOMPARE(f.settings->theme(), NotchTheme::ocean);
        f.pressFromAssistant(f.visible("addApps"));
        // The picker of installed apps opens outside the form, so it is searched for from the
        // window's content item.
        QTRY_VERIFY(findVisibleItem(f.window->contentItem(), "installedApps"));
    }

    // The box shows the choice, also when a screen reader made it.
    void anAssistivePressTicksAnApplication()
    {
        // Writes one desktop entry named Picked into a temporary data folder and points
        // XDG_DATA_HOME at it, so the applications listing includes it.
        QTemporaryDir data;
        QVERIFY(QDir().mkpath(data.filePath("applications")));
        QFile entry(data.filePath("applications/picked.desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Picked\nExec=true\n");
        entry.close();
        const QByteArray home = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        // Puts the old value back when the test leaves, also when a check fails early.
        const auto restore = qScopeGuard([&home] { qputenv("XDG_DATA_HOME", home); });
        // Built only now, because the applications member of Form is created with the Form and
        // must see the changed environment.
        Form f;
        f.settings->setShowsAppShortcuts(true);
        f.show();
        f.click(f.visible("addApps"));
        QQuickItem *const root = f.window->contentItem();
        QTRY_VERIFY(findVisibleItem(root, "installedApp_Picked"));
        QQuickItem *picked = findVisibleItem(root, "installedApp_Picked");
        QQuickItem *add = findVisibleItem(root, "addChosen");

        // The first press ticks the entry and the second unticks it; the add button is enabled
        // only while an entry is ticked.
        for (const bool ticked : {true, false}) {
            f.pressFromAssistant(picked);
            QCOMPARE(picked->property("checked").toBool(), ticked);
            QCOMPARE(add->isEnabled(), ticked);
        }
    }

    void aTypedValueIsClamped()
    {
        Form f;
        f.show();
        // The click gives the value field focus, Control+A selects its text so 400 replaces it,
        // and Return commits it, which must clamp to the upper bound.
        f.click(f.visible("cornerRadiusValue"));
        QTRY_VERIFY(f.visible("cornerRadiusValue")->hasActiveFocus());
        QTest::keyClick(f.window.get(), Qt::Key_A, Qt::ControlModifier);
        for (const char c : {'4', '0', '0'})
            QTest::keyClick(f.window.get(), c);
        QTest::keyClick(f.window.get(), Qt::Key_Return);
        QCOMPARE(f.settings->cornerRadius(), f.settings->upperBound("cornerRadius"));
        QTRY_COMPARE(
            f.textOf("cornerRadiusValue"), QString("%1 pt").arg(f.settings->upperBound("cornerRadius")));
    }

    void aSwatchChoosesTheThemeAndItIsKept()
    {
        Form f;
        f.show();
        // The window starts on the aurora theme, so choosing ocean leaves aurora as the theme
        // fading out.
        f.click(f.visible("theme_ocean"));
        QCOMPARE(f.settings->theme(), NotchTheme::ocean);
        // The preview fades the old theme out over the new one.
        QQuickItem *fading = findVisibleItem(f.visible("previewIsland"), "previousTheme");
        QVERIFY(fading);
        QCOMPARE(fading->property("theme").toString(), "aurora");
        QTRY_VERIFY(!fading->isVisible());
        QTRY_VERIFY(findVisibleItem(f.visible("theme_ocean"), "checkmark"));
        QVERIFY(!findVisibleItem(f.visible("theme_aurora"), "checkmark"));

        // Closing the window, flushing the store and reopening settings from the same file checks
        // that the theme was written, not just held in memory.
        f.window.reset();
        f.defaults->flush();
        f.openSettings();
        QCOMPARE(f.settings->theme(), NotchTheme::ocean);
    }

    void thePreviewTakesNoInput()
    {
        Form f;
        f.show();
        QQuickItem *island = f.visible("previewIsland");
        // The home tab is shown at first; a click on the header tabs would switch it if the
        // preview took input.
        QQuickItem *home = findItem(island, "tabView_house.fill");
        QVERIFY(home);
        QVERIFY(home->isVisible());
        // Where the header's tab buttons are, left of the middle at the top.
        f.click(island, {island->width() * 0.2, 16});
        QVERIFY(home->isVisible());
        QVERIFY(!findItem(island, "dropArea")->isEnabled());
        // Forty tab presses cycle through the window's controls, and focus must never land inside
        // the preview island.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(f.window.get(), Qt::Key_Tab);
            QQuickItem *focused = f.window->activeFocusItem();
            QVERIFY(!focused || !island->isAncestorOf(focused));
        }
    }

    // A screen reader meets the preview as one named picture: the island's
    // controls drawn in it take no press, so none is offered as a control.
    void thePreviewIsOnePictureToAssistiveTechnology()
    {
        Form f;
        f.show();
        QQuickItem *preview = f.visible("islandPreview");
        QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(preview);
        QVERIFY(picture);
        QCOMPARE(picture->role(), QAccessible::Graphic);
        QCOMPARE(picture->text(QAccessible::Name), "Island preview");
        QCOMPARE(picture->childCount(), 0);
        QVERIFY(!picture->state().invisible && !picture->state().offscreen);
        // The picture's rect must match the preview's size, so it is reported at full size, not
        // clipped.
        QCOMPARE(picture->rect().size(), preview->size().toSize());
        QVERIFY(picture->parent() && picture->parent()->indexOfChild(picture) >= 0);

        // Walks the whole accessibility tree from the window: no interface may belong to an item
        // inside the preview, and met confirms the walk reached the preview itself.
        QList<QAccessibleInterface *> pending {QAccessible::queryAccessibleInterface(f.window.get())};
        bool met = false;
        while (!pending.isEmpty()) {
            QAccessibleInterface *iface = pending.takeLast();
            auto *item = qobject_cast<QQuickItem *>(iface->object());
            QVERIFY2(!item || !preview->isAncestorOf(item), qPrintable(iface->text(QAccessible::Name)));
            met = met || iface == picture;
            for (int i = 0; i < iface->childCount(); ++i) {
                if (QAccessibleInterface *child = iface->child(i))
                    pending << child;
            }
        }
        QVERIFY(met);
    }

    void aLoginItemThatCannotChangeSaysSo()
    {
        Form f;
        // Every change request fails, so the switch must stay unchecked and a failure note must
        // appear after the click.
        f.loginItem.refuses = true;
        f.show();
        QVERIFY(!f.visible("loginItemFailure"));
        f.click(f.visible("launchesAtLoginSwitch"));
        QCOMPARE(f.loginItem.changes, 1);
        QTRY_VERIFY(f.visible("loginItemFailure"));
        QVERIFY(!f.visible("launchesAtLoginSwitch")->property("checked").toBool());

        // Once requests succeed, the next click checks the switch and the failure note goes away.
        f.loginItem.refuses = false;
        f.click(f.visible("launchesAtLoginSwitch"));
        QTRY_VERIFY(f.visible("launchesAtLoginSwitch")->property("checked").toBool());
        QVERIFY(!f.visible("loginItemFailure"));
    }

    void aRefusedHotKeyShowsUnderItsPicker()
    {
        Form f;
        f.hotKeyPort.refused << Qt::KeyboardModifiers(Qt::AltModifier);
        f.show();
        QVERIFY(!f.visible("hotKeyRefused"));
        // Registering after show checks that the note follows a refusal made while the window is
        // open.
        f.hotKey.registerKey(Qt::KeyboardModifiers(Qt::AltModifier));
        QTRY_VERIFY(f.visible("hotKeyRefused"));
    }
};

VANTO_TEST_MAIN(SettingsViewTest)
#include "SettingsViewTest.moc"
