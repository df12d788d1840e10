#include "EndToEndScreen.h"
#include "TestDisplay.h"
#include "platform/linux/DBusMock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

using namespace EndToEndScreen;

namespace {

// The 1920x1080 test screen: a 185x24 notch at the top centre, opening to 620
// wide and 154 high (a 130 high body, 166 with the search bar).
const QPoint besideNotch {830, 12};
const QPoint belowNotch {960, 40};
// Where only the open island's background shows: its content, lighter in
// places, ends 18 above the bottom edge.
const QList<QPoint> insideOpenOnly {{700, 80}, {1220, 80}, {960, 145}};
// The first tab button of the open island's header, level with the notch.
const QPoint firstTab {690, 12};

// How long one step may take: the sanitizer build on a loaded machine takes
// up to a minute to compile the open island's views on its first open.
constexpr int patience = 120000;

const QRgb normalWindowColor = qRgb(40, 200, 60);
const QRgb fullScreenColor = qRgb(230, 60, 60);

}

// Drives the real program on the test display with XTest input and reads the
// result back from the screen. Without a compositor the panel is cut to the
// island's shape, so the island's pixels are exactly what the panel shows.
class IslandEndToEndTest : public QObject {
    Q_OBJECT

    TestDisplay m_display;
    xcb_window_t m_backdrop = XCB_NONE;
    QTemporaryDir m_home;
    QProcess m_vanto;
    QProcess m_peer;
    QProcess m_windowManager;
    QProcess m_keyRecorder;
    QByteArray m_recorded;

    QString configPath() const { return m_home.filePath("config/dev.vanto.Vanto"); }

    // Returns once the closed island is on screen.
    bool startVanto(const QByteArray &defaults = "{}", const QString &sessionId = {})
    {
        QFile file(configPath() + "/defaults.json");
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(defaults);
        file.close();
        auto env = withFoldersBelow(m_home.path());
        env.insert("XDG_SESSION_ID", sessionId);
        m_vanto.setProcessEnvironment(env);
        m_vanto.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_vanto.start(qEnvironmentVariable("VANTO_BINARY"), {});
        return m_vanto.waitForStarted()
            && QTest::qWaitFor([this] { return isClosedIslandShown(); }, patience);
    }

    bool isBackdrop(QPoint point) const { return m_display.pixel(point) == (backdropColor & 0xffffff); }

    bool isColor(QPoint point, QRgb color) const { return m_display.pixel(point) == (color & 0xffffff); }

    bool isClosedIslandShown() const
    {
        return isDark(m_display.pixel(insideNotch)) && isBackdrop(besideNotch) && isBackdrop(belowNotch)
            && std::all_of(
                insideOpenOnly.begin(), insideOpenOnly.end(), [this](QPoint p) { return isBackdrop(p); });
    }

    bool isOpenIslandShown() const
    {
        return isDark(m_display.pixel(insideNotch))
            && std::all_of(insideOpenOnly.begin(), insideOpenOnly.end(),
                [this](QPoint p) { return isDark(m_display.pixel(p)); });
    }

    bool isIslandHidden() const
    {
        return isBackdrop(insideNotch)
            && std::all_of(
                insideOpenOnly.begin(), insideOpenOnly.end(), [this](QPoint p) { return isBackdrop(p); });
    }

    // Returns once the drag is over the notch.
    bool startDragSource(const QStringList &offer)
    {
        m_peer.setProcessEnvironment(onTheDisplay());
        m_peer.start(qEnvironmentVariable("VANTO_DRAG_SOURCE"), offer);
        QByteArray output;
        if (!QTest::qWaitFor(
                [&] { return (output += m_peer.readAllStandardOutput()).contains("ready"); }, patience))
            return false;
        // Past Qt's drag distance, then onto the notch.
        return isXtestDone({"move", "200", "200", "down", "1", "move-by", "20", "20", "move-by", "20", "20"})
            && isXtestDone(moveTo(insideNotch));
    }

    // Small moves over the notch, as a hand would make; each returns once the
    // server has taken it.
    bool wiggle() { return isXtestDone({"move-by", "1", "0"}) && isXtestDone({"move-by", "-1", "0"}); }

    // A window manager stacks its windows over an unmanaged one, so the
    // backdrop gives way to a root window of its colour.
    bool startWindowManager(const QString &name)
    {
        if (name.isEmpty())
            return true;
        m_display.setVisible(m_backdrop, false);
        m_display.setRootColor(backdropColor);
        auto env = onTheDisplay();
        env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        // xfwm4's toolkit asks the session bus for an accessibility bus that
        // the test bus does not have, and stalls 25 s on the answer: it maps
        // no window and ignores SIGTERM meanwhile.
        env.insert("NO_AT_BRIDGE", "1");
        m_windowManager.setProcessEnvironment(env);
        m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QStringList arguments = name == "openbox"
            ? QStringList {"--sm-disable"}
            : QStringList {"--compositor=off", "--sm-client-disable"};
        m_windowManager.start(name, arguments);
        if (!QTest::qWaitFor([this] { return m_display.hasWindowManager(); }, patience))
            return false;
        // Openbox can lose a window mapped while it is still starting up: wait
        // until it frames a new one.
        for (int attempt = 0; attempt < 10; ++attempt) {
            const xcb_window_t probe = m_display.makeManagedWindow({0, 0, 10, 10}, backdropColor, false);
            const bool framed = QTest::qWaitFor([&] { return m_display.isFramed(probe); }, 2000);
            m_display.destroyManagedWindows();
            if (framed)
                return true;
        }
        return false;
    }

    // Maps a window the window manager places and returns once shows() holds.
    // A window manager under load can drop a map request, so a window that
    // never shows is made again.
    template <typename Shows>
    bool showManagedWindow(const QRect &rect, QRgb color, bool fullScreen, Shows shows)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const xcb_window_t window = m_display.makeManagedWindow(rect, color, fullScreen);
            if (QTest::qWaitFor(shows, 20000))
                return true;
            qWarning() << "the window manager did not show a window:" << m_display.describe(window);
            m_display.destroyManagedWindow(window);
        }
        return false;
    }

    // Presses the hot key and returns whether the island then opened. On a
    // loaded machine a press has been seen to leave the screen untouched; that
    // is said, with what the screen showed, and the key pressed once more.
    bool isOpenedByHotKey()
    {
        for (int press = 0; press < 2; ++press) {
            if (!isXtestDone({"key", "Control_L+Alt_L+space"}))
                return false;
            if (QTest::qWaitFor([this] { return !isClosedIslandShown(); }, patience))
                return QTest::qWaitFor([this] { return isOpenIslandShown(); }, patience);
            qWarning("the hot key left the island as it was: notch 0x%06x, below 0x%06x, focus 0x%x",
                m_display.pixel(insideNotch), m_display.pixel(insideOpenOnly.last()), m_display.focus());
        }
        return false;
    }

    // Rests the pointer on the notch and returns whether the open island then
    // shows above every window. A miss is said with the panel's height, which
    // tells an island that never opened from one that opened underneath, and
    // the pointer comes to rest there once more.
    bool isOpenedByHover()
    {
        const auto shows = [this] {
            return std::all_of(insideOpenOnly.begin(), insideOpenOnly.end(),
                [this](QPoint p) { return isDark(m_display.pixel(p)); });
        };
        for (int rest = 0; rest < 2; ++rest) {
            if (!isXtestDone(moveTo(awayFromIsland)) || !isXtestDone(moveTo(insideNotch)))
                return false;
            if (QTest::qWaitFor(shows, patience / 2))
                return true;
            qWarning("the open island did not show: panel %d high, below the notch 0x%06x",
                m_display.boundingShape(m_display.dockWindow()).boundingRect().height(),
                m_display.pixel(insideOpenOnly.last()));
        }
        return false;
    }

    // Returns once the recorder, a window the user types into, has the keyboard.
    bool startKeyRecorder()
    {
        m_keyRecorder.setProcessEnvironment(onTheDisplay());
        m_keyRecorder.start(qEnvironmentVariable("VANTO_KEY_RECORDER"), {});
        return QTest::qWaitFor([this] { return recorded().endsWith("focused\n"); }, patience);
    }

    QByteArray recorded()
    {
        m_recorded += m_keyRecorder.readAllStandardOutput();
        return m_recorded;
    }

    // The island's panel cut to the outline: one row's span of the shape.
    int shapeWidthAt(xcb_window_t panel, int y) const
    {
        return m_display.boundingShape(panel).intersected(QRect(0, y, 1920, 1)).boundingRect().width();
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!m_display.isValid())
            QSKIP("needs the test display (tests/peers/peers.sh)");
        QVERIFY(QDir(m_home.path()).mkpath("config/dev.vanto.Vanto"));
        QVERIFY(QDir(m_home.path()).mkpath("runtime"));
        QFile::setPermissions(
            m_home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_backdrop = m_display.makeWindow({0, 0, 1920, 1080}, backdropColor);
        QTRY_VERIFY(isBackdrop(insideNotch));
    }

    void init() { QVERIFY(isXtestDone(moveTo(awayFromIsland))); }

    void cleanup()
    {
        isXtestDone({"up", "1"});
        m_peer.kill();
        m_peer.waitForFinished();
        m_vanto.terminate();
        m_vanto.waitForFinished();
        m_keyRecorder.kill();
        m_keyRecorder.waitForFinished();
        m_recorded.clear();
        m_display.destroyManagedWindows();
        if (m_windowManager.state() != QProcess::NotRunning) {
            m_windowManager.terminate();
            if (!m_windowManager.waitForFinished(10000)) {
                m_windowManager.kill();
                m_windowManager.waitForFinished();
            }
            m_display.setVisible(m_backdrop, true);
        }
        m_display.pretendCompositor(false);
    }

    void closedIslandSitsAtTopCentreAndLetsClicksThrough()
    {
        QVERIFY(startVanto());
        m_display.forgetPresses();
        QVERIFY(isXtestDone(moveTo(insideNotch) + QStringList {"click", "1"}));
        QTRY_VERIFY(m_display.wasPressed(m_backdrop));
    }

    void restingOpensAndLeavingCloses()
    {
        QVERIFY(startVanto());
        QVERIFY(isOpenedByHover());
        QVERIFY(isOpenIslandShown());
        QVERIFY(isXtestDone(moveTo(awayFromIsland)));
        QTRY_VERIFY_WITH_TIMEOUT(isClosedIslandShown(), patience);
    }

    void hotKeyToggles()
    {
        QVERIFY(startVanto());
        QVERIFY(isOpenedByHotKey());
        QVERIFY(isXtestDone({"key", "Control_L+Alt_L+space"}));
        QTRY_VERIFY_WITH_TIMEOUT(isClosedIslandShown(), patience);
    }

    void fileDragOverTheNotchOpensIt()
    {
        QTemporaryFile dragged;
        QVERIFY(dragged.open());
        QVERIFY(startVanto());
        QVERIFY(startDragSource({"file", dragged.fileName()}));
        QTRY_VERIFY_WITH_TIMEOUT((wiggle(), isOpenIslandShown()), patience);
        // Dropped away from the island, the file stays where it is.
        QVERIFY(isXtestDone(moveTo(awayFromIsland) + QStringList {"up", "1"}));
        QVERIFY(m_peer.waitForFinished());
    }

    // The source proposes a move, as a file manager does; the island takes a
    // copy, so the source never deletes the original.
    void fileDroppedOnTheOpenIslandIsTakenAsACopy()
    {
        QTemporaryFile dragged;
        QVERIFY(dragged.open());
        QVERIFY(startVanto());
        QVERIFY(startDragSource({"file", dragged.fileName()}));
        QTRY_VERIFY_WITH_TIMEOUT((wiggle(), isOpenIslandShown()), patience);
        QVERIFY(isXtestDone(moveTo(insideOpenOnly.last())) && wiggle());
        QVERIFY(isXtestDone({"up", "1"}));
        QVERIFY(m_peer.waitForFinished());
        const QByteArray output = m_peer.readAllStandardOutput();
        QVERIFY2(output.contains("dropped copy"), output.constData());
    }

    // No state to wait for: the island must stay closed for as many moves over
    // the notch as a file drag needed to open it.
    void textDragOverTheNotchLeavesItClosed()
    {
        QVERIFY(startVanto());
        QVERIFY(startDragSource({"text", "hello"}));
        // The drag's own icon may pass over the notch for a moment; an island
        // that opened would stay open under the pointer, so a long wait hides nothing.
        for (int i = 0; i < 20; ++i) {
            QVERIFY(wiggle());
            QTRY_VERIFY_WITH_TIMEOUT(isClosedIslandShown(), patience);
        }
        QVERIFY(isXtestDone(moveTo(awayFromIsland) + QStringList {"up", "1"}));
        QVERIFY(m_peer.waitForFinished());
        QVERIFY(isClosedIslandShown());
    }

    void lockedSessionHidesIt()
    {
        if (!QDBusConnection::systemBus().isConnected())
            QSKIP("needs the private system bus of the test run");
        const QString session = "/org/freedesktop/login1/session/c1";
        DBusMock logind(DBusMock::System, "org.freedesktop.login1", {"-t", "logind"});
        logind.mock("/org/freedesktop/login1", "AddSession", {"c1", "seat0", 0u, "root", true});
        QVERIFY(startVanto("{}", "c1"));

        logind.call(session, "org.freedesktop.login1.Session", "SetLockedHint", {true});
        QTRY_VERIFY_WITH_TIMEOUT(isIslandHidden(), patience);
        logind.call(session, "org.freedesktop.login1.Session", "SetLockedHint", {false});
        QTRY_VERIFY_WITH_TIMEOUT(isClosedIslandShown(), patience);
    }

    // Hard-edged, but with the outline's flaring top corners and rounded
    // bottom ones, and following it through the animation.
    void withoutACompositorTheWindowIsCutToTheOutline()
    {
        QVERIFY(startVanto());
        const xcb_window_t panel = m_display.dockWindow();
        QVERIFY(panel != XCB_NONE);
        // Closed 185x24, top radius 6, bottom radius 10.
        QTRY_COMPARE(m_display.boundingShape(panel).boundingRect().height(), 24);
        QVERIFY(QRect(868, 0, 185, 24).contains(m_display.boundingShape(panel).boundingRect()));
        QCOMPARE_GT(shapeWidthAt(panel, 0), shapeWidthAt(panel, 12) + 4);
        QCOMPARE_LT(shapeWidthAt(panel, 23), shapeWidthAt(panel, 12) - 8);

        m_display.recordShapes(panel);
        QVERIFY(isOpenedByHover());
        // Open 620x154, top radius 14, bottom radius 28.
        const QRect open = m_display.settledIslandBounds(154, patience);
        QCOMPARE(open.height(), 154);
        QVERIFY(QRect(650, 0, 620, 154).contains(open));
        QCOMPARE_GT(shapeWidthAt(panel, 0), shapeWidthAt(panel, 40) + 10);
        QCOMPARE_LT(shapeWidthAt(panel, 153), shapeWidthAt(panel, 100) - 20);
        const QList<int> widths = m_display.shapeWidths();
        QVERIFY2(
            std::any_of(widths.begin(), widths.end(), [](int width) { return width > 185 && width < 620; }),
            "no shape between the closed and the open outline");

        // A compositor starting or stopping switches the shape at once.
        m_display.pretendCompositor(true);
        QTRY_VERIFY(m_display.boundingShape(panel).isEmpty());
        m_display.pretendCompositor(false);
        QCOMPARE(m_display.settledIslandBounds(154, patience).height(), 154);
    }

    // Docks and "above" windows lie under a focused full-screen window in both
    // window managers; the panel bypasses them and raises itself.
    void staysAboveWindowsUnderAWindowManager_data() { windowManagers(); }

    void staysAboveWindowsUnderAWindowManager()
    {
        QFETCH(QString, windowManager);
        QVERIFY(startVanto());
        QVERIFY(startWindowManager(windowManager));

        QVERIFY(showManagedWindow({0, 0, 1920, 1080}, normalWindowColor, false, [this] {
            return isColor({960, 540}, normalWindowColor);
        }));
        QTRY_VERIFY(isDark(m_display.pixel(insideNotch)));

        QVERIFY(showManagedWindow({0, 0, 640, 480}, fullScreenColor, true, [this] {
            return isColor({960, 540}, fullScreenColor) && isColor({1900, 1000}, fullScreenColor);
        }));
        QTRY_VERIFY(isDark(m_display.pixel(insideNotch)));
        // The island still opens over it, and closes again.
        QVERIFY(isOpenedByHover());
        QVERIFY(isXtestDone(moveTo(awayFromIsland)));
        QTRY_VERIFY_WITH_TIMEOUT(isColor(insideOpenOnly.first(), fullScreenColor), patience);
    }

    // A click on the island is not a reason to take the keyboard from the
    // window the user types into.
    void clickingTheIslandLeavesTheKeyboardWhereItWas_data() { windowManagers(true); }

    void clickingTheIslandLeavesTheKeyboardWhereItWas()
    {
        QFETCH(QString, windowManager);
        QVERIFY(startWindowManager(windowManager));
        QVERIFY(startKeyRecorder());
        QVERIFY(startVanto());

        QVERIFY(isXtestDone(moveTo(insideNotch)));
        QTRY_VERIFY_WITH_TIMEOUT(isOpenIslandShown(), patience);
        QVERIFY(isXtestDone(moveTo(firstTab) + QStringList {"click", "1"}));
        QVERIFY(isXtestDone(moveTo(awayFromIsland)));
        QTRY_VERIFY_WITH_TIMEOUT(isClosedIslandShown(), patience);

        QVERIFY(isXtestDone({"key", "a"}));
        QTRY_VERIFY(recorded().contains("key 0x61"));
        QVERIFY(!recorded().contains("unfocused"));
    }

    // With the search bar the hot key hands the keyboard to the island, and
    // closing it hands the keyboard back.
    void hotKeyGivesTheKeyboardBackWhenItCloses_data() { windowManagers(true); }

    void hotKeyGivesTheKeyboardBackWhenItCloses()
    {
        QFETCH(QString, windowManager);
        QVERIFY(startWindowManager(windowManager));
        QVERIFY(startKeyRecorder());
        QVERIFY(startVanto(R"({"showsSearchBar": true})"));
        const xcb_window_t panel = m_display.dockWindow();
        QVERIFY(panel != XCB_NONE);

        QVERIFY(isOpenedByHotKey());
        QTRY_COMPARE_WITH_TIMEOUT(m_display.focus(), panel, patience);
        QVERIFY(isXtestDone({"key", "Control_L+Alt_L+space"}));
        QTRY_VERIFY_WITH_TIMEOUT(isClosedIslandShown(), patience);

        QTRY_VERIFY(m_display.focus() != panel);
        QVERIFY(isXtestDone({"key", "a"}));
        QTRY_VERIFY(recorded().contains("key 0x61"));
    }

private:
    static void windowManagers(bool orNone = false)
    {
        QTest::addColumn<QString>("windowManager");
        if (orNone)
            QTest::newRow("no window manager") << "";
        QTest::newRow("openbox") << "openbox";
        QTest::newRow("xfwm4") << "xfwm4";
    }
};

VANTO_TEST_GUILESS_MAIN(IslandEndToEndTest)
#include "IslandEndToEndTest.moc"
