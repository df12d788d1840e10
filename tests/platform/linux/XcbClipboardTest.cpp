/*
 * Tests XcbClipboard against ClipboardOwner, another X client that takes the clipboard and answers
 * as each text command tells it. FakeClock drives read timeouts, so time passes only when a test
 * advances it. typesOf and dataOf turn the callback-based reads into waits with a fixed result
 * when nothing answers. changeCount is checked across every ownership change, including the
 * clipboard's own writes. The last test covers owners that hang, send without end, flood copies or
 * quit mid-answer.
 */
#include "platform/linux/XcbClipboard.h"
#include "ClipboardOwner.h"
#include "fakes/FakeClock.h"
#include "platform/linux/XcbConnection.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

namespace {

// Collects what the clipboard answers.
struct Answers : QObject {
    // Set by the callback; has_value marks that an answer came.
    std::optional<QStringList> types;
    // The outer optional marks an answer; the inner is nullopt when the read failed.
    std::optional<std::optional<QByteArray>> data;
};

}

class XcbClipboardTest : public QObject {
    Q_OBJECT

    FakeClock clock;

    // A "no answer" list after 5 s makes a hang fail the comparison instead of blocking.
    static QStringList typesOf(XcbClipboard &clipboard)
    {
        Answers answers;
        clipboard.readTypes(&answers, [&answers](QStringList types) { answers.types = types; });
        if (!QTest::qWaitFor([&answers] { return answers.types.has_value(); }, 5000))
            return {"no answer"};
        return *answers.types;
    }

    // Allows 10 s because large reads arrive in chunks.
    static std::optional<QByteArray> dataOf(XcbClipboard &clipboard, const QString &type, qint64 max)
    {
        Answers answers;
        clipboard.readData(type, max, &answers, [&answers](auto data) { answers.data = data; });
        if (!QTest::qWaitFor([&answers] { return answers.data.has_value(); }, 10000))
            return QByteArray("no answer");
        return *answers.data;
    }

private Q_SLOTS:
    void countsEveryOtherOwnersCopy()
    {
        XcbConnection connection;
        XcbClipboard clipboard(connection, clock);
        QSignalSpy changed(&clipboard, &ClipboardPort::changed);
        ClipboardOwner owner;
        QVERIFY(owner.command("text one"));
        QVERIFY(owner.command("text two"));
        QTRY_COMPARE(changed.count(), 2);
        // Two copies by another owner make two changes.
        QCOMPARE(clipboard.changeCount(), 2u);

        // Our own write counts at once, and only once.
        clipboard.write(QString("ours"));
        // Our write counts at once, without waiting for the server.
        QCOMPARE(clipboard.changeCount(), 3u);
        // The owner reports the size before the payload: "ours" is 4 bytes.
        QCOMPARE(owner.read("UTF8_STRING"), "4 ours");
        // Our own write emits no changed signal.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(clipboard.changeCount(), 3u);

        QVERIFY(owner.command("clear"));
        QTRY_COMPARE(clipboard.changeCount(), 4u);
        // After clear no owner offers anything, so the list is empty, not "no answer".
        QCOMPARE(typesOf(clipboard), QStringList());
    }

    void readsWhatTheOwnerOffers()
    {
        XcbConnection connection;
        XcbClipboard clipboard(connection, clock);
        ClipboardOwner owner;

        QVERIFY(owner.command("secret hunter2"));
        QTRY_COMPARE(clipboard.changeCount(), 1u);
        QCOMPARE(typesOf(clipboard), (QStringList {"TARGETS", "UTF8_STRING", "x-kde-passwordManagerHint"}));
        QCOMPARE(dataOf(clipboard, "x-kde-passwordManagerHint", 64), "secret");

        QVERIFY(owner.command("uris file:///tmp/a%20b file:///tmp/c"));
        QTRY_COMPARE(clipboard.changeCount(), 2u);
        QVERIFY(typesOf(clipboard).contains("text/uri-list"));
        // Each URI ends with CRLF, as the owner sends them.
        QCOMPARE(dataOf(clipboard, "text/uri-list", 1024), "file:///tmp/a%20b\r\nfile:///tmp/c\r\n");
        // A type the owner does not offer reads as nullopt.
        QCOMPARE(dataOf(clipboard, "image/png", 1024), std::nullopt);

        // Over a megabyte comes in chunks.
        QVERIFY(owner.command("sized 3000000"));
        QTRY_COMPARE(clipboard.changeCount(), 3u);
        // 3,000,000 bytes fit under the 4,000,000 limit and arrive whole.
        QCOMPARE(dataOf(clipboard, "UTF8_STRING", 4000000), QByteArray(3000000, 'z'));
        // The same data over a 2,000,000 limit fails whole rather than being cut.
        QCOMPARE(dataOf(clipboard, "UTF8_STRING", 2000000), std::nullopt);
    }

    void imagesRoundTripAsTheirBytes()
    {
        XcbConnection connection;
        XcbClipboard clipboard(connection, clock);
        ClipboardOwner owner;
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QTemporaryFile file;
        QVERIFY(file.open());
        QVERIFY(image.save(&file, "PNG"));
        file.close();
        QFile read(file.fileName());
        QVERIFY(read.open(QIODevice::ReadOnly));
        const QByteArray png = read.readAll();

        QVERIFY(owner.command("png " + file.fileName().toUtf8()));
        QTRY_COMPARE(clipboard.changeCount(), 1u);
        QCOMPARE(typesOf(clipboard), (QStringList {"TARGETS", "image/png"}));
        // 1 << 20 is 1,048,576 bytes, enough for this PNG.
        QCOMPARE(dataOf(clipboard, "image/png", 1 << 20), png);

        clipboard.write(ClipboardImage {png, "image/png"});
        // The owner's answer starts with the byte count, so the PNG arrived whole.
        QVERIFY(owner.read("image/png").startsWith(QByteArray::number(png.size()) + " "));
    }

    void misbehavingOwnersCostNothing()
    {
        XcbConnection connection;
        XcbClipboard clipboard(connection, clock);
        ClipboardOwner owner;

        // Announces its types, never answers with the data.
        QVERIFY(owner.command("hang never"));
        QTRY_COMPARE(clipboard.changeCount(), 1u);
        QVERIFY(typesOf(clipboard).contains("UTF8_STRING"));
        Answers answers;
        clipboard.readData("UTF8_STRING", 1024, &answers, [&answers](auto data) { answers.data = data; });
        QTest::qWait(100);
        QVERIFY(!answers.data);
        // Only advancing the fake clock by readTimeout ends the read, with a failed answer.
        clock.advance(XcbClipboard::readTimeout);
        QVERIFY(answers.data && !*answers.data);

        // Answers without end: the read stops at its limit.
        QVERIFY(owner.command("huge"));
        QTRY_COMPARE(clipboard.changeCount(), 2u);
        // 4 << 20 is 4 MiB; an endless answer must stop there and fail.
        QCOMPARE(dataOf(clipboard, "UTF8_STRING", 4 << 20), std::nullopt);
        QCOMPARE(dataOf(clipboard, "image/png", 8 << 20), std::nullopt);

        // Hundreds of copies in a row: each is counted, the last one is read.
        QVERIFY(owner.command("flood 300"));
        // 2 earlier changes plus 300 flood copies make 302.
        QTRY_COMPARE(clipboard.changeCount(), 302u);
        QCOMPARE(dataOf(clipboard, "UTF8_STRING", 1024), "flood 300");

        // Quits in the middle of its answer.
        QVERIFY(owner.command("vanish"));
        // At least 303, since the vanish command can count once or twice.
        QTRY_VERIFY(clipboard.changeCount() >= 303u);
        QCOMPARE(dataOf(clipboard, "UTF8_STRING", 1 << 20), std::nullopt);
        // The owner quitting releases the selection, which is the second change.
        QTRY_COMPARE(clipboard.changeCount(), 304u);
    }
};

VANTO_TEST_MAIN(XcbClipboardTest)
#include "XcbClipboardTest.moc"
