/*
 * Drives AppDelegate against RecordingAppServices, which notes each start-up and quit step by
 * name, and a FakeDefaultsStore that counts flushes. The start-up and quit tests compare those
 * names with fixed lists, order included, and check that settings changed later start no step. The
 * key tests install the delegate on the running application and send Ctrl+Q to real windows. They
 * check that it closes the key window, or is refused by it, and never records the step that stops
 * the notch manager.
 */
#include "app/AppDelegate.h"
#include "RecordingAppServices.h"
#include "fakes/FakeDefaultsStore.h"
#include "notch/NotchPanel.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbPanelWindows.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace {
// Compared whole with the recorded steps, so a new start-up step must be added here in its place,
// with startNotchManager kept last.
const QStringList startUpSteps
    = {"setAccessoryActivationPolicy", "UpdateController", "NowPlaying", "Battery", "Clipboard(on)",
        "Messages(on)", "Calendar", "Screenshots(on)", "AudioOutput", "ScreenUnlock", "startNotchManager"};

// Notes which key presses got past the application's filters.
class KeyTarget : public QWidget {
public:
    // Key codes in arrival order; a code missing here was swallowed before it reached the widget.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys << event->key(); }
};

// Answers its close button with "not now", as a window with unsaved input would.
class StubbornWindow : public QWidget {
protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

// Stands for a receiver with no window: it accepts every event and only remembers whether a key
// press ever arrived.
class KeyObject : public QObject {
public:
    bool gotKey = false;

protected:
    bool event(QEvent *e) override
    {
        // Or-ing keeps the flag set once any key press has arrived, whatever events come after it.
        gotKey |= e->type() == QEvent::KeyPress;
        return true;
    }
};
}

class AppDelegateTest : public QObject {
    Q_OBJECT

    struct Fixture {
        FakeDefaultsStore store;
        // Members are built in declaration order and destroyed in reverse, so the store outlives
        // the settings, and both outlive the services and the delegate that hold them.
        AppSettings settings {store, false};
        RecordingAppServices services {settings};
        AppDelegate delegate {store, services};
    };

private Q_SLOTS:
    // The host test sets this variable; clearing it before every test keeps the other tests off
    // the unit-test-host path.
    void init() { qunsetenv("XCTestConfigurationFilePath"); }

    void startUpRunsEveryStepInOrderWithTheManagerLast()
    {
        Fixture f;
        f.delegate.applicationDidFinishLaunching();
        QCOMPARE(f.services.steps, startUpSteps);
    }

    void unitTestHostRunsOnlyTheFirstStep_data()
    {
        QTest::addColumn<QByteArray>("value");
        // An empty value must still count as a host, so what matters is that the variable is set,
        // not what it holds.
        QTest::newRow("empty value") << QByteArray();
        QTest::newRow("a path") << QByteArray("/tmp/session.xctestconfiguration");
    }

    void unitTestHostRunsOnlyTheFirstStep()
    {
        QFETCH(QByteArray, value);
        qputenv("XCTestConfigurationFilePath", value);
        QVERIFY(AppDelegate::isUnitTestHost());
        Fixture f;
        f.delegate.applicationDidFinishLaunching();
        QCOMPARE(f.services.steps, QStringList {"setAccessoryActivationPolicy"});

        f.settings.setKeepsClipboardHistory(false);
        // Runs queued reactions to the change, so a step started from the event loop would show up
        // in the count.
        QCoreApplication::processEvents();
        QCOMPARE(f.services.steps.size(), 1);

        f.delegate.applicationWillTerminate();
        // Quitting still runs in full on a test host: every quit step follows the single start-up
        // step, and the store is flushed once.
        QCOMPARE(f.services.steps.mid(1), RecordingAppServices::quitSteps());
        QCOMPARE(f.store.flushes, 1);
    }

    void quitRunsEveryStepInOrderOnceThenFlushes()
    {
        Fixture f;
        f.settings.setTheme(NotchTheme::ocean);
        f.delegate.applicationWillTerminate();
        // The second call must add neither steps nor a flush.
        f.delegate.applicationWillTerminate();
        QCOMPARE(f.services.steps, RecordingAppServices::quitSteps());
        QCOMPARE(f.store.flushes, 1);
    }

    // Each feature follows its own setting; start-up runs every step once.
    void aChangedSettingRunsNoStepAgain()
    {
        Fixture f;
        f.delegate.applicationDidFinishLaunching();
        f.services.steps.clear();
        f.settings.setKeepsClipboardHistory(false);
        f.settings.setShowsMessages(false);
        f.settings.setAddsScreenshotsToShelf(false);
        // Without this, a reaction queued by the changes would not have run yet, and the empty
        // list would prove nothing.
        QCoreApplication::processEvents();
        QVERIFY(f.services.steps.isEmpty());
    }

    void quitKeyClosesTheKeyWindowAndNeverQuits_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("refused");
        // refused means the delegate swallowed the key and closed the window: with Ctrl+Q the
        // widget neither gets Q nor stays visible, while Q alone and Ctrl+W reach it and leave it
        // open.
        QTest::newRow("Ctrl+Q") << Qt::KeyboardModifiers(Qt::ControlModifier) << int(Qt::Key_Q) << true;
        QTest::newRow("Ctrl+Shift+Q") << (Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_Q) << true;
        QTest::newRow("Q alone") << Qt::KeyboardModifiers() << int(Qt::Key_Q) << false;
        QTest::newRow("Ctrl+W") << Qt::KeyboardModifiers(Qt::ControlModifier) << int(Qt::Key_W) << false;
    }

    void quitKeyClosesTheKeyWindowAndNeverQuits()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, key);
        QFETCH(bool, refused);
        Fixture f;
        f.delegate.installAsDelegate(*qApp);
        KeyTarget window;
        window.show();
        window.activateWindow();
        // The delegate acts on the key window, so the click must wait until this one is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QTest::keyClick(&window, Qt::Key(key), modifiers);
        QCOMPARE(window.keys.contains(key), !refused);
        QCOMPARE(window.isVisible(), !refused);
        QVERIFY(!f.services.steps.contains("stopNotchManager"));
    }

    void quitKeyAsksTheWindowWhichMayRefuse()
    {
        Fixture f;
        f.delegate.installAsDelegate(*qApp);
        StubbornWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
        // Ctrl+Q only asks the window to close; StubbornWindow ignores the close event and so
        // stays visible.
        QVERIFY(window.isVisible());
    }

    void quitKeyWithNoKeyWindowDoesNothing()
    {
        Fixture f;
        f.delegate.installAsDelegate(*qApp);
        QTRY_VERIFY(!QGuiApplication::focusWindow());

        KeyObject target;
        // With no focus window there is nothing to close, yet the press must not reach the target
        // either, and quitting must not start.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier, "q");
        QCoreApplication::sendEvent(&target, &press);
        QVERIFY(!target.gotKey);
        QVERIFY(!f.services.steps.contains("stopNotchManager"));
    }

    // The island's own window has no close button; closed, it would never come
    // back until a restart.
    void quitKeyLeavesAKeyIslandPanelOpen()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test display (tests/peers/peers.sh)");
        Fixture f;
        f.delegate.installAsDelegate(*qApp);
        XcbConnection x11;
        XcbPanelWindows windows(x11);
        // The panel takes the mouse over its whole frame so it can become the key window; the
        // lambda supplies no content item.
        const Rect frame {650, 830, 620, 250};
        NotchPanel panel(frame, windows, [](QQuickItem *) { return nullptr; });
        panel.setAcceptsMouse(true, frame);
        panel.setShown(true);
        panel.makeKey();
        // Polls until the panel reports itself key before pressing, so the press goes to a key
        // island panel.
        QTRY_VERIFY(panel.isKeyWindow());

        QTest::keyClick(&panel.window(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(panel.window().isVisible());
        QVERIFY(panel.isKeyWindow());
        QVERIFY(!f.services.steps.contains("stopNotchManager"));
    }

    void heldQuitKeyClosesOneWindowOnly()
    {
        Fixture f;
        f.delegate.installAsDelegate(*qApp);
        KeyTarget window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The last argument marks the press as auto-repeat, as a held key sends after its first
        // press. It must be swallowed yet close nothing, so holding Ctrl+Q closes only the window
        // its first press hit.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier, "q", true);
        QCoreApplication::sendEvent(&window, &repeat);
        QVERIFY(window.isVisible());
        QVERIFY(window.keys.isEmpty());
    }
};

VANTO_TEST_MAIN(AppDelegateTest)
#include "AppDelegateTest.moc"
