/*
 * Drives the clipboard feature through a real xcb connection. A ClipboardOwner process plays
 * another application that takes the clipboard and answers requests, and a ClipboardTabWindow
 * shows the tab's QML cards. The first test copies text, an image file and a file list, then a
 * secret and a clearing; it checks the card row after each copy, then clicks cards to copy entries
 * back and reads what the owner receives. The second test pairs a fake clock with the real
 * clipboard to check that a burst of 100 copies becomes one history entry.
 */
#include "ClipboardFixture.h"
#include "ClipboardTabWindow.h"
#include "fakes/FakeDefaultsStore.h"
#include "features/clipboard/ClipboardFeature.h"
#include "platform/linux/BootTimeClock.h"
#include "platform/linux/ClipboardOwner.h"
#include "platform/linux/XcbClipboard.h"
#include "platform/linux/XcbConnection.h"
#include "shared/AppSettings.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// Another application copies; the Clipboard tab shows it and copies it back.
class ClipboardEndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void copiesAppearInTheTabAndGoBackOnClick()
    {
        BootTimeClock clock;
        XcbConnection connection;
        XcbClipboard clipboard(connection, clock);
        FakeDefaultsStore defaults;
        AppSettings settings(defaults, false);
        IslandRegistry registry;
        ClipboardFeature feature(registry, clipboard, settings, clock);
        // The feature starts before anything is copied, so every copy below is seen as a change
        // made after start.
        feature.startUp(Feature::StartUpStep::Clipboard);
        // Declared after the feature, so it is destroyed before the feature, as the tab window
        // requires.
        ClipboardTabWindow tab(registry);
        ClipboardOwner owner;

        QTemporaryDir dir;
        // A 640x480 magenta picture is saved as a PNG file for the owner to offer by path.
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        const QString png = dir.filePath("copied.png");
        QVERIFY(image.save(png));

        QVERIFY(owner.command("text alpha"));
        // QTRY_COMPARE polls, because the card row only updates after the service has looked at
        // the clipboard and the owner has answered.
        QTRY_COMPARE(tab.cardTexts(), QStringList {"alpha"});
        QVERIFY(owner.command("text beta"));
        QTRY_COMPARE(tab.cardTexts(), (QStringList {"beta", "alpha"}));
        QVERIFY(owner.command("png " + png.toUtf8()));
        QTRY_COMPARE(tab.cardTexts(), (QStringList {"image", "beta", "alpha"}));
        QVERIFY(owner.command("uris file:///tmp/x.txt file:///tmp/y.txt"));
        // Two URIs show as the first file name followed by the tab's "+1 more" text.
        QTRY_COMPARE(tab.cardTexts(), (QStringList {"x.txt+1 more", "image", "beta", "alpha"}));

        // A password manager's copy, then its clearing: neither shows, and the
        // secret is nowhere in the history.
        QVERIFY(owner.command("secret hunter2"));
        QVERIFY(owner.command("clear"));
        QVERIFY(owner.command("text after"));
        // "after" is on top, and neither the secret nor the clearing added a card.
        QTRY_COMPARE(tab.cardTexts(), (QStringList {"after", "x.txt+1 more", "image", "beta", "alpha"}));
        tab.render("clipboard-tab");
        // Every held text item is checked, not only the ones shown as cards.
        for (const ClipboardItem &item : feature.service().items())
            QVERIFY(!std::holds_alternative<QString>(item.content)
                || std::get<QString>(item.content) != "hunter2");

        // Index 4 is "alpha", the oldest entry. Clicking it copies it back, and the service moves
        // it to the top.
        tab.clickCard(4);
        QTRY_COMPARE(std::get<QString>(feature.service().items().first().content), "alpha");
        // The row keeps its scroll position when a card moves, so it is scrolled back before it is
        // read.
        tab.scrollToStart();
        QTRY_COMPARE(tab.cardTexts(), (QStringList {"alpha", "after", "x.txt+1 more", "image", "beta"}));
        // The owner's reply gives the byte count, then a space, then the data: "alpha" is 5 bytes.
        QCOMPARE(owner.read("UTF8_STRING"), "5 alpha");

        // The order is now alpha, after, x.txt, image, beta, so index 3 is the image.
        tab.clickCard(3);
        tab.scrollToStart();
        QTRY_COMPARE(tab.cardTexts().first(), "image");
        tab.render("clipboard-tab-copied");
        QFile file(png);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the size prefix is compared, against the saved PNG file's size.
        QVERIFY(owner.read("image/png").startsWith(QByteArray::number(file.size()) + " "));
        // Copying back moves an entry and does not add one, so five items remain.
        QCOMPARE(feature.service().items().size(), 5);
    }

    // Another application copies 100 times within a second of virtual time,
    // each change seen on the real clipboard before the next: the history
    // gets one entry, the last, instead of losing every earlier one.
    void aBurstOfCopiesIsOneEntry()
    {
        // The X events are real, but the service's timing follows this fake clock.
        FakeClock clock;
        XcbConnection connection;
        XcbClipboard clipboard(connection, clock);
        FakeDefaultsStore defaults;
        AppSettings settings(defaults, false);
        ClipboardService service(clipboard, settings, clock);
        service.updateMonitoring();
        ClipboardOwner owner;
        const auto history = [&service] {
            QStringList described;
            for (const ClipboardItem &item : service.items())
                described << ClipboardFixture::describe(item.content);
            return described;
        };

        for (int i = 1; i <= 100; ++i) {
            const quint64 before = clipboard.changeCount();
            QVERIFY(owner.command("text copy " + QByteArray::number(i)));
            // Waits until the real clipboard reports the change before time advances, so each copy
            // is a separate change.
            QTRY_VERIFY(clipboard.changeCount() > before);
            // 100 steps of 0.0099 s span 0.99 s, all inside one check interval.
            clock.advance(0.0099);
        }
        // One more interval makes the check that is due happen.
        clock.advance(ClipboardService::checkInterval);

        QTRY_COMPARE(history(), QStringList {"text:copy 100"});
    }
};

VANTO_TEST_MAIN(ClipboardEndToEndTest)
#include "ClipboardEndToEndTest.moc"
