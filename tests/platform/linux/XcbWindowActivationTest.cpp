/*
 * Starts a window manager process for the life of the class, then checks that XcbWindowActivation
 * can bring a covered window to the front. initTestCase waits until the manager owns the WM_S0
 * selection, and cleanupTestCase stops the process. The test shows two overlapping windows and
 * activates the upper one first. It then asks the adapter to activate the one underneath and waits
 * for it to become active.
 */
#include "platform/linux/XcbWindowActivation.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReply.h"

#include <QProcess>
#include <QRasterWindow>
#include <QTest>
#include <cstring>

namespace {

// A window manager answers _NET_ACTIVE_WINDOW; the shared display has none of
// its own, so the test runs one while it lasts.
bool hasWindowManager(XcbConnection &connection)
{
    const char name[] = "WM_S0";
    // With only_if_exists set, an atom that was never interned comes back as XCB_NONE, so no
    // manager has claimed it yet.
    const XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(connection.connection(),
        xcb_intern_atom(connection.connection(), true, std::strlen(name), name), nullptr));
    if (!atom || atom->atom == XCB_NONE)
        return false;
    const XcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection.connection(), xcb_get_selection_owner(connection.connection(), atom->atom), nullptr));
    return owner && owner->owner != XCB_NONE;
}

// Openbox can lose a window mapped while it is still starting: map it again.
bool showAndWait(QWindow &window, const QRect &geometry)
{
    window.setGeometry(geometry);
    // Up to five tries of four seconds each. A window that was never exposed is hidden before it
    // is shown again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        window.show();
        if (QTest::qWaitForWindowExposed(&window, 4000))
            return true;
        window.hide();
    }
    return false;
}

}

class XcbWindowActivationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_connection.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("NO_AT_BRIDGE", "1");
        m_windowManager.setProcessEnvironment(env);
        m_windowManager.start("openbox", {"--sm-disable"});
        // Polls the selection owner for up to a minute while the manager starts.
        QVERIFY(QTest::qWaitFor([this] { return hasWindowManager(m_connection); }, 60000));
    }

    void cleanupTestCase()
    {
        m_windowManager.terminate();
        // Waits up to ten seconds for the process to end.
        m_windowManager.waitForFinished(10000);
    }

    void bringsAWindowBehindAnotherToTheFront()
    {
        QRasterWindow behind;
        QVERIFY(showAndWait(behind, {100, 100, 200, 200}));
        QRasterWindow front;
        QVERIFY(showAndWait(front, {150, 150, 200, 200}));
        // The front window overlaps the other one and must be active before the adapter is asked
        // to switch.
        front.requestActivate();
        QTRY_VERIFY_WITH_TIMEOUT(front.isActive(), 20000);

        XcbWindowActivation activation(m_connection);
        activation.activate(behind);
        QTRY_VERIFY_WITH_TIMEOUT(behind.isActive(), 20000);
    }

private:
    XcbConnection m_connection;
    QProcess m_windowManager;
};

VANTO_TEST_MAIN(XcbWindowActivationTest)
#include "XcbWindowActivationTest.moc"
