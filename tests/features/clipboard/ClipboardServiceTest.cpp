/*
 * Tests ClipboardService's capture rules against a FakeClipboard and a FakeClock, mostly through
 * ClipboardFixture, which copies an offer, advances one check interval and lets the fake owner
 * answer. The offers built here map type names to bytes, as a copying application presents them.
 * The tests cover what is kept or dropped and how it is described, concealed or secret entries
 * that must not be read, turning history off, reads held to once per interval, owners that answer
 * late or never, copying an entry back, and the item and byte budgets.
 */
#include "ClipboardFixture.h"
#include "features/clipboard/ClipboardBudget.h"
#include "features/shelf/ImageFixtures.h"

#include <QTest>

using Offer = FakeClipboard::Offer;
using Offers = QList<Offer>;

namespace {

// The same bytes are offered as both UTF8_STRING and text/plain.
Offer text(const QByteArray &value)
{
    return {{"UTF8_STRING", value}, {"text/plain", value}};
}

// Each path becomes an encoded file URL ended by CRLF in the uri-list, and the paths joined by
// newlines are offered as text too, so a capture of the file list can be told apart from a capture
// of the text.
Offer files(const QStringList &paths)
{
    QByteArray list;
    for (const QString &path : paths)
        list += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
    return {{"text/uri-list", list}, {"UTF8_STRING", paths.join('\n').toUtf8()}};
}

// The default argument is evaluated on each call, so each call gets a freshly made PNG.
Offer image(const QByteArray &bytes = ClipboardFixture::png())
{
    return {{"image/png", bytes}};
}

}

class ClipboardServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The entry that was on the clipboard when monitoring started is still not captured after a
    // check; only the next copy is.
    void entryPresentAtStartIsNotCaptured()
    {
        FakeClock clock;
        FakeDefaultsStore defaults;
        AppSettings settings(defaults, false);
        FakeClipboard clipboard;
        clipboard.copy(text("before"));
        ClipboardService service(clipboard, settings, clock);
        service.updateMonitoring();
        clock.advance(ClipboardService::checkInterval);
        clipboard.respond();
        QVERIFY(service.items().isEmpty());

        clipboard.copy(text("after"));
        clock.advance(ClipboardService::checkInterval);
        clipboard.respond();
        QCOMPARE(service.items().size(), 1);
        QCOMPARE(std::get<QString>(service.items().first().content), "after");
    }

    void capturesByTheRules_data()
    {
        QTest::addColumn<Offers>("copies");
        QTest::addColumn<QStringList>("history");

        // "é" as one code point (U+00E9) and as "e" plus a combining acute accent (U+0301). The
        // row expects one entry in the later form, so the two count as the same text and the newer
        // copy replaces the older.
        const QByteArray composed = QString(QChar(0xe9)).toUtf8();
        const QByteArray decomposed = QString("e" + QString(QChar(0x301))).toUtf8();
        QTest::newRow("same text twice")
            << Offers {text("a"), text("b"), text("a")} << QStringList {"text:a", "text:b"};
        QTest::newRow("composed and decomposed") << Offers {text(composed), text(decomposed)}
                                                 << QStringList {"text:" + QString::fromUtf8(decomposed)};
        // Text that is only whitespace is dropped, but text with whitespace around it is kept as
        // it is.
        QTest::newRow("blanks only") << Offers {text(" \n\t ")} << QStringList {};
        QTest::newRow("blanks around kept") << Offers {text(" a \n")} << QStringList {"text: a \n"};
        // The STRING target is read as Latin-1, so byte 0xE9 becomes "é".
        QTest::newRow("latin-1 string") << Offers {{{"STRING", "caf\xe9"}}} << QStringList {"text:caf\u00e9"};
        QTest::newRow("files, not their names")
            << Offers {files({"/tmp/x.txt", "/tmp/y.txt"})} << QStringList {"files:x.txt,y.txt"};
        QTest::newRow("same files twice")
            << Offers {files({"/tmp/x", "/tmp/y"}), files({"/tmp/x", "/tmp/y"})} << QStringList {"files:x,y"};
        // The same files in another order make a second entry, listed newest first.
        QTest::newRow("same files in another order") << Offers {files({"/tmp/x", "/tmp/y"}),
            files({"/tmp/y", "/tmp/x"})} << QStringList {"files:y,x", "files:x,y"};
        // Any file URL makes the offer a file list; the web link is left out of it.
        QTest::newRow("files among web links are files") << Offers {
            {{"text/uri-list", "file:///tmp/x.txt\r\nhttps://example.org/\r\nfile:///tmp/y\r\n"},
                {"UTF8_STRING", "/tmp/x.txt"}}} << QStringList {"files:x.txt,y"};
        QTest::newRow("web links are text") << Offers {{{"text/uri-list", "https://example.org/\r\n"},
            {"UTF8_STRING", "https://example.org/"}}}
                                            << QStringList {"text:https://example.org/"};
        // Images are not merged like repeated text or files: two copies give two entries.
        QTest::newRow("image twice") << Offers {image(), image()}
                                     << QStringList {"image:image/png", "image:image/png"};
        // The PNG is taken even though the "image/bmp" target comes first.
        QTest::newRow("png preferred to text")
            << Offers {{{"image/bmp", "x"}, {"image/png", ClipboardFixture::png()}}}
            << QStringList {"image:image/png"};
        // Bytes under image/png that do not decode as a picture add nothing.
        QTest::newRow("not an image under image/png") << Offers {image("GIF89a, or not")} << QStringList {};
        QTest::newRow("image claiming too many pixels to show")
            << Offers {image(ImageFixtures::pngClaiming(20000, 20000))} << QStringList {};
        // One byte over maxTextBytes and the text is dropped.
        QTest::newRow("text over its budget")
            << Offers {text(QByteArray(ClipboardBudget::maxTextBytes + 1, 'a'))} << QStringList {};
        QTest::newRow("nothing readable") << Offers {{{"application/x-thing", "?"}}} << QStringList {};
        // An empty offer, a cleared clipboard, adds nothing.
        QTest::newRow("cleared clipboard") << Offers {{}} << QStringList {};
    }

    void capturesByTheRules()
    {
        QFETCH(Offers, copies);
        QFETCH(QStringList, history);
        ClipboardFixture f;
        // Each copy is settled before the next one, so every offer is looked at.
        for (const Offer &offer : copies)
            f.copy(offer);
        QCOMPARE(f.history(), history);
    }

    void copyingAgainMakesANewEntry()
    {
        ClipboardFixture f;
        f.copyText("a");
        const QUuid first = f.service.items().first().id;
        // The same text copied again 60 s later replaces the old entry: one item, with a new id
        // and the new copy time.
        f.clock.advance(60);
        f.copyText("a");
        QCOMPARE(f.service.items().size(), 1);
        QVERIFY(f.service.items().first().id != first);
        QCOMPARE(f.service.items().first().copiedAt, f.clock.now());
    }

    void concealedEntriesAreNeverRead_data()
    {
        QTest::addColumn<Offer>("offer");
        QTest::addColumn<QStringList>("reads");

        // With any of these three marker types present, the entry is skipped and no target is read
        // at all.
        for (const char *type : {"org.nspasteboard.ConcealedType", "org.nspasteboard.TransientType",
                 "org.nspasteboard.AutoGeneratedType"}) {
            QTest::newRow(type) << Offer {{"UTF8_STRING", "hunter2"}, {type, ""}} << QStringList {};
        }
        // Only the hint is read. The value "secret" drops the entry, and so does a 100-byte value
        // that is not a hint the service recognizes.
        QTest::newRow("password manager secret")
            << Offer {{"UTF8_STRING", "hunter2"}, {"x-kde-passwordManagerHint", "secret"}}
            << QStringList {"x-kde-passwordManagerHint"};
        QTest::newRow("unreadable hint")
            << Offer {{"UTF8_STRING", "hunter2"}, {"x-kde-passwordManagerHint", QByteArray(100, 's')}}
            << QStringList {"x-kde-passwordManagerHint"};
    }

    void concealedEntriesAreNeverRead()
    {
        QFETCH(Offer, offer);
        QFETCH(QStringList, reads);
        ClipboardFixture f;
        f.copy(offer);
        QVERIFY(f.service.items().isEmpty());
        QCOMPARE(f.clipboard.reads, reads);

        // Nothing changed since: the entry is not looked at again, and a
        // password manager clearing the clipboard brings nothing back.
        f.settle();
        f.copy({});
        QVERIFY(f.service.items().isEmpty());
        QCOMPARE(f.clipboard.reads, reads);
    }

    // Any hint value other than "secret" leaves the entry in the history.
    void aHintOtherThanSecretIsKept()
    {
        ClipboardFixture f;
        f.copy({{"UTF8_STRING", "visible"}, {"x-kde-passwordManagerHint", "public"}});
        QCOMPARE(f.history(), QStringList {"text:visible"});
    }

    // Turning history off either before the check is due or after the read has started but before
    // the owner has answered.
    void turningOffCapturesNothingMore_data()
    {
        QTest::addColumn<bool>("readStarted");
        QTest::newRow("change pending") << false;
        QTest::newRow("read under way") << true;
    }

    void turningOffCapturesNothingMore()
    {
        QFETCH(bool, readStarted);
        ClipboardFixture f;
        f.copyText("kept");
        f.clipboard.copy(text("late"));
        if (readStarted)
            f.clock.advance(ClipboardService::checkInterval);
        f.settings.setKeepsClipboardHistory(false);
        f.service.updateMonitoring();
        // Turning history off empties it at once.
        QVERIFY(f.service.items().isEmpty());
        f.settle();
        // The pending change or outstanding read is not captured once it completes.
        QVERIFY(f.service.items().isEmpty());
        QVERIFY(!f.service.isMonitoring());

        f.settings.setKeepsClipboardHistory(true);
        f.service.updateMonitoring();
        f.settle();
        // Turning history back on does not capture what is already on the clipboard ("late"); only
        // a later copy counts.
        QVERIFY(f.service.items().isEmpty());
        f.copyText("next");
        QCOMPARE(f.history(), QStringList {"text:next"});
    }

    // A change is looked at a second later, with the changes made meanwhile:
    // a burst of copies is one entry per second, the last of that second.
    void changesAreReadAtMostOncePerSecond_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<double>("apart");
        QTest::addColumn<QStringList>("history");

        // 100 copies 0.0099 s apart fit in one second, so only "99" is read. Copies 1.5 s apart
        // are each read. For copies 0.125 s apart, copy i lands at 0.125*i s: the check at 1.0 s
        // reads "7", the check due a second after copy 8 (at 2.0 s) reads "15", and the final
        // settle's check reads "20".
        QTest::newRow("100 copies within a second") << 100 << 0.0099 << QStringList {"text:99"};
        QTest::newRow("copies 1.5 s apart") << 3 << 1.5 << QStringList {"text:2", "text:1", "text:0"};
        QTest::newRow("copies for 2.5 s") << 21 << 0.125 << QStringList {"text:20", "text:15", "text:7"};
    }

    void changesAreReadAtMostOncePerSecond()
    {
        QFETCH(int, copies);
        QFETCH(double, apart);
        QFETCH(QStringList, history);
        ClipboardFixture f;
        for (int i = 0; i < copies; ++i) {
            f.clipboard.copy(text(QByteArray::number(i)));
            // Responding both before and after the clock advances answers any read the clock
            // starts right away.
            f.clipboard.respond();
            f.clock.advance(apart);
            f.clipboard.respond();
        }
        f.settle();
        QCOMPARE(f.history(), history);
    }

    void aChangeWhileTheOwnerHasNotAnsweredSupersedesThatRead()
    {
        ClipboardFixture f;
        f.clipboard.copy(text("slow"));
        f.clock.advance(ClipboardService::checkInterval);
        // The owner has not answered, so the read is still outstanding.
        QVERIFY(f.clipboard.isReading());
        f.clipboard.copy(text("newer"));
        // The newer copy supersedes the outstanding read: only "newer" is captured.
        f.settle();
        QCOMPARE(f.history(), QStringList {"text:newer"});
    }

    void anOwnerThatNeverAnswersAddsNothing()
    {
        ClipboardFixture f;
        f.clipboard.copy(text("never answered"));
        f.clock.advance(ClipboardService::checkInterval);
        // The next copy is captured even though the earlier read never got an answer.
        QVERIFY(f.clipboard.isReading());
        f.copyText("next");
        QCOMPARE(f.history(), QStringList {"text:next"});
    }

    void copyBackMovesTheEntryToTheTop()
    {
        ClipboardFixture f;
        for (const char *value : {"one", "two", "three", "four", "five"})
            f.copyText(value);
        // Items are newest first, so index 3 holds "two".
        const ClipboardItem fourth = f.service.items().at(3);
        // Another application's copy, not yet looked at, is replaced by ours.
        f.clipboard.copy(text("six"));
        f.service.copy(fourth.id);

        // Exactly one write is made, and it carries "two".
        QCOMPARE(f.clipboard.writes.size(), 1u);
        QCOMPARE(std::get<QString>(f.clipboard.writes.front()), "two");
        // "six" never appears, and "two" moves to the top.
        QCOMPARE(f.history(), (QStringList {"text:two", "text:five", "text:four", "text:three", "text:one"}));
        // The moved entry gets a new id.
        QVERIFY(f.service.items().first().id != fourth.id);
        // The service records the change count its own write produced, so the check that is due
        // sees no new change and reads nothing.
        QCOMPARE(f.service.lastChangeCount(), f.clipboard.changeCount());

        // The look at the clipboard that was due finds our own entry: it is
        // not read back as a new one.
        const QUuid top = f.service.items().first().id;
        const QStringList reads = f.clipboard.reads;
        f.settle();
        QCOMPARE(f.clipboard.reads, reads);
        QCOMPARE(f.service.items().first().id, top);
        QCOMPARE(f.service.items().size(), 5);
    }

    void historyKeepsTheNewest25()
    {
        ClipboardFixture f;
        for (int i = 1; i <= 26; ++i)
            f.copyText(QString::number(i));
        // 26 copies keep maxItems entries, and the oldest, "1", is dropped.
        QCOMPARE(f.service.items().size(), ClipboardBudget::maxItems);
        QCOMPARE(f.history().first(), "text:26");
        QCOMPARE(f.history().last(), "text:2");
    }

    void budgetDropsTheOldestImagesFirst()
    {
        ClipboardFixture f;
        // Each image is 1024 bytes under the largest size allowed for one image, so a few of them
        // overflow the history's byte budget.
        const qint64 large = ClipboardBudget::maxImageBytes - 1024;
        f.copy(image(ClipboardFixture::png(Qt::red, large)));
        f.copyText("text");
        f.copy(image(ClipboardFixture::png(Qt::green, large)));
        QCOMPARE(f.history(), (QStringList {"image:image/png", "text:text", "image:image/png"}));
        f.copy(image(ClipboardFixture::png(Qt::blue, large)));
        // Adding the blue image drops the red one, the oldest image, while the older text stays.
        QCOMPARE(f.history(), (QStringList {"image:image/png", "image:image/png", "text:text"}));
        QVERIFY(f.service.bytesHeld() <= ClipboardBudget::historyBytes);

        // An image over maxImageBytes is not added, so three items remain.
        f.copy(image(ClipboardFixture::png(Qt::blue, ClipboardBudget::maxImageBytes + 1)));
        QCOMPARE(f.service.items().size(), 3);
    }

    void removeAndClear()
    {
        ClipboardFixture f;
        f.copyText("a");
        f.copyText("b");
        // last() is the oldest entry, "a".
        f.service.remove(f.service.items().last().id);
        QCOMPARE(f.history(), QStringList {"text:b"});
        f.service.clear();
        QVERIFY(f.service.items().isEmpty());
    }
};

VANTO_TEST_GUILESS_MAIN(ClipboardServiceTest)
#include "ClipboardServiceTest.moc"
