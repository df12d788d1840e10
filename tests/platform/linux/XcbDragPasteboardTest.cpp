#include "platform/linux/XcbDragPasteboard.h"
#include "XTestInput.h"
#include "platform/linux/XcbConnection.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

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
        xcb_set_selection_owner(c, window, connection.atom("XdndSelection"), XCB_CURRENT_TIME);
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

QTEST_MAIN(XcbDragPasteboardTest)
#include "XcbDragPasteboardTest.moc"
