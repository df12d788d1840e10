/*
 * Plays the weather effect on a real X test display, using the XCB adapters and a fake clock, and
 * checks it from outside through X. The effect's window must cover the screen, stay below the
 * island, let a pointer click reach the window beneath, and leave keyboard focus alone. It must
 * disappear once three seconds of virtual time have passed. A second test shows that without a
 * compositing manager nothing is presented and the window stack is unchanged. Pointer moves and
 * clicks go through an external program named by VANTO_XTEST_INPUT, and xcompmgr provides the
 * compositor.
 */
#include "app/TestDisplay.h"
#include "core/ScreenCoordinates.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeReduceMotion.h"
#include "features/home/WeatherEffectPanel.h"
#include "features/home/WeatherEffectPresenter.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbPanelWindows.h"
#include "platform/linux/XcbPointerMonitor.h"

#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QQmlEngine>
#include <QRasterWindow>
#include <QScreen>
#include <QTest>

namespace {

// Milliseconds allowed for each condition that depends on the X server or the compositor.
constexpr int waitLimit = 20000;
constexpr QRgb backdropColour = 0x204080;
// The screen point whose colour shows whether the effect is drawn; the pointer is parked there
// too.
const QPoint probe(500, 700);

bool xtestInput(const QStringList &commands)
{
    // Succeeds only when the helper exits with status 0.
    return QProcess::execute(qEnvironmentVariable("VANTO_XTEST_INPUT"), commands) == 0;
}

// The effect with the real X adapters on the test display, in virtual time.
struct EffectOnScreen {
    // x11 comes first because the adapters declared after it take it in their initialisers.
    XcbConnection x11;
    XcbPanelWindows windows {x11};
    QtScreens screens;
    XcbPointerMonitor pointer {x11};
    FakeReduceMotion reduceMotion;
    FakeClock clock;
    QQmlEngine engine;
    // Tracks the panel the presenter creates; as a QPointer it turns null when the presenter
    // deletes the panel.
    QPointer<WeatherEffectPanel> panel;
    WeatherEffectPresenter presenter {{reduceMotion, screens, pointer, windows}, clock,
        [this](const Rect &screen, const WeatherEffectSummary &summary) {
            // The presenter passes the screen in spec coordinates; converting against the primary
            // screen gives Qt window geometry.
            const QRect geometry
                = ScreenCoordinates(QGuiApplication::primaryScreen()->geometry()).toQt(screen).toRect();
            auto made = std::make_unique<WeatherEffectPanel>(engine, windows, clock, geometry, summary);
            panel = made.get();
            return made;
        }};

    // Lets the engine find QML modules under qrc:/.
    EffectOnScreen() { engine.addImportPath(QStringLiteral("qrc:/")); }

    void focus(xcb_window_t window)
    {
        // The flush sends the focus request at once instead of leaving it buffered.
        xcb_set_input_focus(x11.connection(), XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        x11.flush();
    }

    // Bottom first.
    QList<xcb_window_t> stack()
    {
        auto *c = x11.connection();
        // The root's children come back in stacking order, lowest first, so a larger index means
        // higher on screen.
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, x11.root()), nullptr));
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        return QList<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get()));
    }
};

// A compositing manager for the length of a test.
class Compositor {
public:
    // Its complaints show in the test's output.
    Compositor()
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("xcompmgr"), {});
    }
    ~Compositor()
    {
        // Asks xcompmgr to quit, then waits up to five seconds for it to end.
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    // Waits up to five seconds for xcompmgr to start.
    bool started() { return m_process.waitForStarted(5000); }

private:
    QProcess m_process;
};

const WeatherEffectSummary stormOverBerlin {
    WeatherKind::thunderstorm, QStringLiteral("12°"), QStringLiteral("Berlin")};

}

class WeatherEffectOnScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Over the whole screen under the pointer, under the island; clicks reach
    // the window below, the keyboard stays where it was; gone after 3 s.
    void playsOverTheScreenWithoutTakingInputAndGoes()
    {
        EffectOnScreen e;
        TestDisplay display;
        QVERIFY(display.isValid());
        // A full-screen window in a known colour, given focus, so that colour, clicks and focus
        // can all be read from it.
        const xcb_window_t backdrop = display.makeWindow(QRect(0, 0, 1920, 1080), backdropColour);
        e.focus(backdrop);
        QRasterWindow island;
        island.setFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
        // A small frameless window at the top centre stands for the island; preparePanel is
        // applied to it before it is shown.
        island.setGeometry(860, 0, 200, 32);
        island.create();
        e.windows.preparePanel(island);
        island.show();
        QVERIFY(xtestInput({"move", QString::number(probe.x()), QString::number(probe.y())}));

        Compositor compositor;
        QVERIFY(compositor.started());
        // The effect is presented only after the adapter sees the compositor.
        QTRY_VERIFY_WITH_TIMEOUT(e.windows.hasCompositor(), waitLimit);
        e.presenter.present(stormOverBerlin);
        QVERIFY(e.panel);
        QQuickWindow &window = e.panel->window();
        QCOMPARE(window.geometry(), QGuiApplication::primaryScreen()->geometry());
        const auto effectId = xcb_window_t(window.winId());
        QTRY_VERIFY_WITH_TIMEOUT(window.isExposed(), waitLimit);
        // One second of fake time lets the effect draw, after which the probe pixel must differ
        // from the backdrop.
        e.clock.advance(1);
        QTRY_VERIFY_WITH_TIMEOUT(display.pixel(probe) != backdropColour, waitLimit);
        if (qEnvironmentVariableIsSet("VANTO_RENDER_DIR"))
            QProcess::execute("import",
                {"-window", "root", qEnvironmentVariable("VANTO_RENDER_DIR") + "/weather-effect.png"});
        // The island has to end up above the effect window.
        QTRY_VERIFY_WITH_TIMEOUT(
            e.stack().indexOf(xcb_window_t(island.winId())) > e.stack().indexOf(effectId), waitLimit);

        // Old presses are cleared so that only this click counts. It must land on the backdrop,
        // focus must stay there, and the effect window must never become active.
        display.forgetPresses();
        QVERIFY(xtestInput({"click", "1"}));
        QTRY_VERIFY_WITH_TIMEOUT(display.wasPressed(backdrop), waitLimit);
        QCOMPARE(display.focus(), backdrop);
        QVERIFY(!window.isActive());

        // At 1 + 1.99 seconds the effect is still on; the last 0.01 reaches 3 seconds, and the
        // panel is deleted.
        e.clock.advance(1.99);
        QVERIFY(e.presenter.isPresenting());
        e.clock.advance(0.01);
        QVERIFY(!e.panel);
        // The window then leaves the stack, and the backdrop colour returns at the probe.
        QTRY_VERIFY_WITH_TIMEOUT(!e.stack().contains(effectId), waitLimit);
        QTRY_COMPARE_WITH_TIMEOUT(display.pixel(probe), backdropColour, waitLimit);
    }

    void withoutACompositorNothingAppears()
    {
        EffectOnScreen e;
        // With no xcompmgr running, the adapter reports no compositor, and presenting then creates
        // neither a panel nor a window.
        QTRY_VERIFY_WITH_TIMEOUT(!e.windows.hasCompositor(), waitLimit);
        const QList<xcb_window_t> before = e.stack();
        e.presenter.present(stormOverBerlin);
        QVERIFY(!e.presenter.isPresenting());
        QVERIFY(!e.panel);
        QCOMPARE(e.stack(), before);
    }
};

VANTO_TEST_MAIN(WeatherEffectOnScreenTest)
#include "WeatherEffectOnScreenTest.moc"
