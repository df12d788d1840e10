#include "platform/linux/DBusMock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The 1920x1080 test screen: a 185x24 notch at the top centre, opening to 620
// wide and 154 high (a 130 high body, 166 with the search bar).
const QPoint insideNotch {960, 12};
const QPoint besideNotch {830, 12};
const QPoint belowNotch {960, 40};
const QList<QPoint> insideOpenOnly {{700, 80}, {1220, 80}, {960, 120}};
const QPoint awayFromIsland {960, 700};

const QRgb backdropColor = qRgb(220, 200, 40);
const QRgb normalWindowColor = qRgb(40, 200, 60);
const QRgb fullScreenColor = qRgb(230, 60, 60);

bool isXtestDone(const QStringList &commands)
{
    return QProcess::execute(qEnvironmentVariable("VANTO_XTEST_INPUT"), commands) == 0;
}

QStringList moveTo(QPoint point)
{
    return {"move", QString::number(point.x()), QString::number(point.y())};
}

bool isDark(QRgb color)
{
    return qMax(qRed(color), qMax(qGreen(color), qBlue(color))) < 100;
}

// Our own X client: backdrop windows, pixel probes and the input focus.
class TestDisplay {
public:
    TestDisplay() : m_c(xcb_connect(nullptr, nullptr))
    {
        if (!xcb_connection_has_error(m_c))
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~TestDisplay() { xcb_disconnect(m_c); }

    bool isValid() const { return m_root != XCB_NONE; }

    // An unmanaged window of one colour that reports presses on it.
    xcb_window_t makeWindow(const QRect &rect, QRgb color)
    {
        const xcb_window_t window = xcb_generate_id(m_c);
        const uint32_t values[] = {color & 0xffffff, 1, XCB_EVENT_MASK_BUTTON_PRESS};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, window, m_root, int16_t(rect.x()), int16_t(rect.y()),
            uint16_t(rect.width()), uint16_t(rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        xcb_map_window(m_c, window);
        sync();
        return window;
    }

    // A window the window manager places; fullScreen asks for that state before mapping.
    xcb_window_t makeManagedWindow(const QRect &rect, QRgb color, bool fullScreen)
    {
        const xcb_window_t window = xcb_generate_id(m_c);
        const uint32_t values[] = {color & 0xffffff};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, window, m_root, int16_t(rect.x()), int16_t(rect.y()),
            uint16_t(rect.width()), uint16_t(rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, values);
        if (fullScreen) {
            const xcb_atom_t state = atom("_NET_WM_STATE_FULLSCREEN");
            xcb_change_property(
                m_c, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1, &state);
        }
        xcb_map_window(m_c, window);
        sync();
        return window;
    }

    void setVisible(xcb_window_t window, bool visible)
    {
        if (visible)
            xcb_map_window(m_c, window);
        else
            xcb_unmap_window(m_c, window);
        sync();
    }

    // Kept while this connection lasts.
    void setRootColor(QRgb color)
    {
        const uint32_t pixel = color & 0xffffff;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_BACK_PIXEL, &pixel);
        xcb_clear_area(m_c, 0, m_root, 0, 0, 0, 0);
        sync();
    }

    void destroy(xcb_window_t window)
    {
        xcb_destroy_window(m_c, window);
        sync();
    }

    QRgb pixel(QPoint point) const
    {
        Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(m_c,
                                               xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root,
                                                   int16_t(point.x()), int16_t(point.y()), 1, 1, ~0u),
                                               nullptr),
            &std::free);
        if (!reply || xcb_get_image_data_length(reply.get()) < 4)
            return 0;
        uint32_t value = 0;
        std::memcpy(&value, xcb_get_image_data(reply.get()), sizeof value);
        return value & 0xffffff;
    }

    xcb_window_t focus() const
    {
        Reply<xcb_get_input_focus_reply_t> reply(
            xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr), &std::free);
        return reply ? reply->focus : XCB_NONE;
    }

    bool hasWindowManager() const
    {
        Reply<xcb_get_selection_owner_reply_t> reply(
            xcb_get_selection_owner_reply(m_c, xcb_get_selection_owner(m_c, atom("WM_S0")), nullptr),
            &std::free);
        return reply && reply->owner != XCB_NONE;
    }

    // The first window below the root whose type is a dock: the island's panel.
    xcb_window_t dockWindow() const
    {
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_root), nullptr), &std::free);
        if (!tree)
            return XCB_NONE;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (isDock(children[i]))
                return children[i];
        }
        return XCB_NONE;
    }

    // Whether a press arrived on window since forgetPresses().
    bool wasPressed(xcb_window_t window)
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
            if ((event->response_type & 0x7f) == XCB_BUTTON_PRESS)
                m_pressed.insert(reinterpret_cast<xcb_button_press_event_t *>(event)->event);
            std::free(event);
        }
        return m_pressed.contains(window);
    }

    void forgetPresses()
    {
        wasPressed(XCB_NONE);
        m_pressed.clear();
    }

private:
    xcb_atom_t atom(const char *name) const
    {
        Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr),
            &std::free);
        return reply ? reply->atom : XCB_NONE;
    }

    bool isDock(xcb_window_t window) const
    {
        Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(m_c,
                xcb_get_property(m_c, 0, window, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 0, 1), nullptr),
            &std::free);
        return reply && xcb_get_property_value_length(reply.get()) == 4
            && *static_cast<xcb_atom_t *>(xcb_get_property_value(reply.get()))
            == atom("_NET_WM_WINDOW_TYPE_DOCK");
    }

    void sync() const { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    xcb_connection_t *m_c;
    xcb_window_t m_root = XCB_NONE;
    QSet<xcb_window_t> m_pressed;
};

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

    QString configPath() const { return m_home.filePath("config/dev.vanto.Vanto"); }

    // Returns once the closed island is on screen.
    static QProcessEnvironment onTheDisplay()
    {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        return env;
    }

    bool startVanto(const QByteArray &defaults = "{}", const QString &sessionId = {})
    {
        QFile file(configPath() + "/defaults.json");
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(defaults);
        file.close();
        auto env = onTheDisplay();
        env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", m_home.filePath("runtime"));
        env.insert("XDG_DATA_HOME", m_home.filePath("data"));
        env.insert("XDG_CACHE_HOME", m_home.filePath("cache"));
        env.insert("XDG_SESSION_ID", sessionId);
        m_vanto.setProcessEnvironment(env);
        m_vanto.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_vanto.start(qEnvironmentVariable("VANTO_BINARY"), {});
        return m_vanto.waitForStarted() && QTest::qWaitFor([this] { return isClosedIslandShown(); }, 20000);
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
                [&] { return (output += m_peer.readAllStandardOutput()).contains("ready"); }, 10000))
            return false;
        // Past Qt's drag distance, then onto the notch.
        return isXtestDone({"move", "200", "200", "down", "1", "move-by", "20", "20", "move-by", "20", "20"})
            && isXtestDone(moveTo(insideNotch));
    }

    // Small moves over the notch, as a hand would make; each returns once the
    // server has taken it.
    bool wiggle() { return isXtestDone({"move-by", "1", "0"}) && isXtestDone({"move-by", "-1", "0"}); }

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
        QVERIFY(isXtestDone(moveTo(insideNotch)));
        QTRY_VERIFY_WITH_TIMEOUT(isOpenIslandShown(), 5000);
        QVERIFY(isXtestDone(moveTo(awayFromIsland)));
        QTRY_VERIFY_WITH_TIMEOUT(isClosedIslandShown(), 5000);
    }

    void hotKeyToggles()
    {
        QVERIFY(startVanto());
        QVERIFY(isXtestDone({"key", "Control_L+Alt_L+space"}));
        QTRY_VERIFY_WITH_TIMEOUT(isOpenIslandShown(), 5000);
        QVERIFY(isXtestDone({"key", "Control_L+Alt_L+space"}));
        QTRY_VERIFY_WITH_TIMEOUT(isClosedIslandShown(), 5000);
    }

    // The Home tab has no search field yet, so only the panel taking the
    // keyboard is checked.
    void hotKeyWithSearchBarTakesTheKeyboard()
    {
        QVERIFY(startVanto(R"({"showsSearchBar": true})"));
        const xcb_window_t panel = m_display.dockWindow();
        QVERIFY(panel != XCB_NONE);
        QVERIFY(m_display.focus() != panel);
        QVERIFY(isXtestDone({"key", "Control_L+Alt_L+space"}));
        QTRY_VERIFY_WITH_TIMEOUT(isOpenIslandShown(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(m_display.focus(), panel, 5000);
        QVERIFY(isXtestDone({"key", "Control_L+Alt_L+space"}));
        QTRY_VERIFY_WITH_TIMEOUT(isClosedIslandShown(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(m_display.focus() != panel, 5000);
    }

    void fileDragOverTheNotchOpensIt()
    {
        QTemporaryFile dragged;
        QVERIFY(dragged.open());
        QVERIFY(startVanto());
        QVERIFY(startDragSource({"file", dragged.fileName()}));
        QTRY_VERIFY_WITH_TIMEOUT((wiggle(), isOpenIslandShown()), 5000);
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
        QTRY_VERIFY_WITH_TIMEOUT((wiggle(), isOpenIslandShown()), 5000);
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
        for (int i = 0; i < 20; ++i) {
            QVERIFY(wiggle());
            QVERIFY(isClosedIslandShown());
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
        QTRY_VERIFY_WITH_TIMEOUT(isIslandHidden(), 5000);
        logind.call(session, "org.freedesktop.login1.Session", "SetLockedHint", {false});
        QTRY_VERIFY_WITH_TIMEOUT(isClosedIslandShown(), 5000);
    }

    // Openbox keeps a dock in its "above" layer; a focused full-screen window
    // has a layer of its own over that one.
    void staysAboveWindowsUnderAWindowManager()
    {
        // A window manager stacks its windows over an unmanaged one.
        m_display.setVisible(m_backdrop, false);
        m_display.setRootColor(backdropColor);
        QVERIFY(startVanto());
        auto env = onTheDisplay();
        env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        m_peer.setProcessEnvironment(env);
        m_peer.start("openbox", {"--sm-disable"});
        QTRY_VERIFY_WITH_TIMEOUT(m_display.hasWindowManager(), 10000);

        const xcb_window_t normal = m_display.makeManagedWindow({0, 0, 1920, 1080}, normalWindowColor, false);
        QTRY_VERIFY_WITH_TIMEOUT(isColor({960, 540}, normalWindowColor), 5000);
        QVERIFY(isDark(m_display.pixel(insideNotch)));

        const xcb_window_t fullScreen = m_display.makeManagedWindow({0, 0, 640, 480}, fullScreenColor, true);
        QTRY_VERIFY_WITH_TIMEOUT(
            isColor({960, 540}, fullScreenColor) && isColor({1900, 1000}, fullScreenColor), 5000);
        QEXPECT_FAIL(
            "", "a dock with the above state is stacked under a focused full-screen window", Continue);
        QVERIFY(isDark(m_display.pixel(insideNotch)));

        m_display.destroy(fullScreen);
        m_display.destroy(normal);
        m_peer.terminate();
        QVERIFY(m_peer.waitForFinished());
        m_display.setVisible(m_backdrop, true);
    }
};

QTEST_GUILESS_MAIN(IslandEndToEndTest)
#include "IslandEndToEndTest.moc"
