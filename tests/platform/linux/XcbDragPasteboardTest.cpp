#include "platform/linux/XcbDragPasteboard.h"
#include "XTestInput.h"
#include "platform/linux/XcbAtoms.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReply.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

namespace {

// Another client that takes the drag selection in a flood with windows that
// never answer a conversion, and counts the conversions asked of them. The
// last owner announces a list of files, so asking for the list marks that the
// whole flood was seen.
class OwnerFlood {
public:
    OwnerFlood() : m_c(xcb_connect(nullptr, nullptr))
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        for (xcb_window_t &window : m_windows) {
            window = xcb_generate_id(m_c);
            xcb_create_window(m_c, 0, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                XCB_COPY_FROM_PARENT, 0, nullptr);
        }
        const auto [typeList, uriList] = internAtoms(m_c, {"XdndTypeList", "text/uri-list"});
        m_uriList = uriList;
        xcb_change_property(
            m_c, XCB_PROP_MODE_REPLACE, m_windows[2], typeList, XCB_ATOM_ATOM, 32, 1, &m_uriList);
        m_selection = internAtoms(m_c, {"XdndSelection"})[0];
    }
    ~OwnerFlood() { xcb_disconnect(m_c); }

    // Returns once the server has made every change.
    void changeOwner(int times)
    {
        for (int i = 0; i < times; ++i)
            xcb_set_selection_owner(m_c, m_windows[i % 2], m_selection, XCB_CURRENT_TIME);
        xcb_set_selection_owner(m_c, m_windows[2], m_selection, XCB_CURRENT_TIME);
        XcbReply<xcb_get_input_focus_reply_t>(
            xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }

    bool wasAskedForTheList()
    {
        pump();
        return m_askedForTheList;
    }

    int conversionsAsked()
    {
        pump();
        return m_conversions;
    }

private:
    void pump()
    {
        while (const XcbReply<xcb_generic_event_t> event {xcb_poll_for_event(m_c)}) {
            if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST)
                continue;
            ++m_conversions;
            m_askedForTheList
                |= reinterpret_cast<xcb_selection_request_event_t *>(event.get())->target == m_uriList;
        }
    }

    xcb_connection_t *m_c;
    xcb_window_t m_windows[3] {};
    xcb_atom_t m_selection = XCB_NONE;
    xcb_atom_t m_uriList = XCB_NONE;
    int m_conversions = 0;
    bool m_askedForTheList = false;
};

}

class XcbDragPasteboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_file.open()); }

    void reportsOnlyLocalFiles_data()
    {
        QTest::addColumn<QStringList>("offer");
        QTest::addColumn<bool>("containsFileURL");

        QTest::newRow("file") << QStringList {"file", m_file.fileName()} << true;
        QTest::newRow("plain text") << QStringList {"text", "hello"} << false;
        QTest::newRow("web link") << QStringList {"link", "https://example.org/a"} << false;
    }

    void reportsOnlyLocalFiles()
    {
        QFETCH(QStringList, offer);
        QFETCH(bool, containsFileURL);

        XcbConnection connection;
        XcbDragPasteboard pasteboard(connection);
        QSignalSpy typesKnown(&pasteboard, &XcbDragPasteboard::typesKnown);
        const quint64 before = pasteboard.changeCount();

        QProcess &source = m_source;
        source.start(qEnvironmentVariable("VANTO_DRAG_SOURCE"), offer);
        QByteArray output;
        QTRY_VERIFY((output += source.readAllStandardOutput()).contains("ready"));
        QVERIFY(
            xtestInput({"move", "200", "200", "down", "1", "move-by", "20", "20", "move-by", "20", "20"}));

        QTRY_COMPARE(pasteboard.changeCount(), before + 1);
        QTRY_COMPARE(typesKnown.count(), 1);
        QCOMPARE(pasteboard.containsFileURL(), containsFileURL);

        QVERIFY(xtestInput({"up", "1"}));
        QVERIFY(source.waitForFinished());
    }

    void ourOwnDragIsNotCounted()
    {
        XcbConnection connection;
        XcbDragPasteboard pasteboard(connection);
        QSignalSpy typesKnown(&pasteboard, &XcbDragPasteboard::typesKnown);
        const quint64 before = pasteboard.changeCount();

        // The same selection taken by a window of this process.
        xcb_connection_t *c = connection.connection();
        const xcb_window_t window = xcb_generate_id(c);
        xcb_create_window(c, 0, window, connection.root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
            XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(c, window, internAtoms(c, {"XdndSelection"})[0], XCB_CURRENT_TIME);
        connection.flush();

        // Another client's drag afterwards is counted once.
        QProcess &source = m_source;
        source.start(qEnvironmentVariable("VANTO_DRAG_SOURCE"), {"text", "after"});
        QByteArray output;
        QTRY_VERIFY((output += source.readAllStandardOutput()).contains("ready"));
        QVERIFY(
            xtestInput({"move", "200", "200", "down", "1", "move-by", "20", "20", "move-by", "20", "20"}));
        QTRY_COMPARE(typesKnown.count(), 1);
        QCOMPARE(pasteboard.changeCount(), before + 1);

        QVERIFY(xtestInput({"up", "1"}));
        QVERIFY(source.waitForFinished());
        xcb_destroy_window(c, window);
        connection.flush();
    }

    // A client changing the drag's owner in a flood must not keep the main
    // thread busy: a burst counts as one drag and is probed once per batch of
    // events, and a real drag after it is seen as usual.
    void ownerFloodIsProbedAsOneDrag()
    {
        XcbConnection connection;
        XcbDragPasteboard pasteboard(connection);
        const quint64 before = pasteboard.changeCount();
        OwnerFlood flood;
        constexpr int changes = 20000;
        flood.changeOwner(changes);
        QTRY_VERIFY_WITH_TIMEOUT(flood.wasAskedForTheList(), 30000);
        QVERIFY(pasteboard.changeCount() > before);
        // At most one probe per batch of events read from the server.
        QCOMPARE_LT(flood.conversionsAsked(), changes / 100);

        QProcess &source = m_source;
        source.start(qEnvironmentVariable("VANTO_DRAG_SOURCE"), {"file", m_file.fileName()});
        QByteArray output;
        QTRY_VERIFY((output += source.readAllStandardOutput()).contains("ready"));
        QVERIFY(
            xtestInput({"move", "200", "200", "down", "1", "move-by", "20", "20", "move-by", "20", "20"}));
        QTRY_VERIFY(pasteboard.containsFileURL());

        QVERIFY(xtestInput({"up", "1"}));
        QVERIFY(source.waitForFinished());
    }

    // A failed step must not leave the button down or the source dragging.
    void cleanup()
    {
        xtestInput({"up", "1"});
        m_source.kill();
        m_source.waitForFinished();
    }

private:
    QProcess m_source;
    QTemporaryFile m_file;
};

VANTO_TEST_MAIN(XcbDragPasteboardTest)
#include "XcbDragPasteboardTest.moc"
