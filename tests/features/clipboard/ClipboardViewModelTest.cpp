/*
 * Checks that the clipboard view model follows the history setting and the service's items, marks
 * the last copied item for a time measured on the fixture's clock, and gives each card its preview
 * through item-model roles. Each test first fills the service by copying through the fixture's
 * clipboard, then builds a ClipboardViewModel on the service and clock, and reads rows through the
 * static role helper. Relative time strings are also checked against RelativeTime::format with a
 * fixed reference time, so the real clock never matters.
 */
#include "features/clipboard/ClipboardViewModel.h"
#include "ClipboardFixture.h"
#include "features/clipboard/ClipboardItemsModel.h"
#include "shared/RelativeTime.h"

#include <QSignalSpy>
#include <QTest>

class ClipboardViewModelTest : public QObject {
    Q_OBJECT

    static QVariant role(ClipboardViewModel &viewModel, int row, ClipboardItemsModel::Role role)
    {
        // Reads one role of one row through the items model's data(), the same path a view takes,
        // so the checks see exactly what a card would show.
        return viewModel.items()->data(viewModel.items()->index(row), role);
    }

private Q_SLOTS:
    void followsTheSettingAndTheHistory()
    {
        ClipboardFixture f;
        // The setting's change signal is routed to the service here, so turning history on through
        // the view model can also start monitoring.
        QObject::connect(&f.settings, &AppSettings::keepsClipboardHistoryChanged, &f.service,
            &ClipboardService::updateMonitoring);
        // History is off before the view model exists, so it starts in its off state.
        f.settings.setKeepsClipboardHistory(false);
        ClipboardViewModel viewModel(f.service, f.clock);
        // Counts emptiness changes: one when "a" arrives and one when it is removed, which gives
        // the two counted below.
        QSignalSpy empty(&viewModel, &ClipboardViewModel::isEmptyChanged);
        QVERIFY(!viewModel.isHistoryOn());

        viewModel.turnOn();
        QVERIFY(viewModel.isHistoryOn());
        QVERIFY(f.service.isMonitoring());
        QVERIFY(viewModel.isEmpty());

        f.copyText("a");
        QVERIFY(!viewModel.isEmpty());
        QCOMPARE(viewModel.items()->rowCount(), 1);
        // remove takes the item's id in the string form that ItemIdRole returns.
        viewModel.remove(role(viewModel, 0, ClipboardItemsModel::ItemIdRole).toString());
        QVERIFY(viewModel.isEmpty());
        QCOMPARE(empty.count(), 2);

        f.copyText("b");
        // After "b" the list is not empty, so clear has something to drop.
        viewModel.clear();
        QVERIFY(viewModel.isEmpty());
    }

    void badgeMarksTheLastCopyFor1point2Seconds()
    {
        ClipboardFixture f;
        // Rows come newest first, so the four copies give rows "four", "three", "two", "one".
        for (const char *value : {"one", "two", "three", "four"})
            f.copyText(value);
        ClipboardViewModel viewModel(f.service, f.clock);

        // Row 2 is "two": copying it writes it again and moves it to the top, so the service's
        // first item carries the mark and only row 0 reports RecentlyCopiedRole.
        viewModel.copy(role(viewModel, 2, ClipboardItemsModel::ItemIdRole).toString());
        QCOMPARE(std::get<QString>(f.clipboard.writes.back()), "two");
        QCOMPARE(viewModel.recentlyCopiedID(), f.service.items().first().id);
        QCOMPARE(role(viewModel, 0, ClipboardItemsModel::RecentlyCopiedRole), true);
        QCOMPARE(role(viewModel, 1, ClipboardItemsModel::RecentlyCopiedRole), false);

        f.clock.advance(0.5);
        // Half a second later, row 3 is "one"; copying it moves the mark to the new top item.
        viewModel.copy(role(viewModel, 3, ClipboardItemsModel::ItemIdRole).toString());
        QCOMPARE(std::get<QString>(f.clipboard.writes.back()), "one");
        const QUuid second = f.service.items().first().id;
        QCOMPARE(viewModel.recentlyCopiedID(), second);

        // The window counts from the latest copy: at 1.1 s after it the mark holds, and at 1.2 s
        // it is gone. Counting from the first copy would already have passed 1.6 s.
        f.clock.advance(1.1);
        QCOMPARE(viewModel.recentlyCopiedID(), second);
        f.clock.advance(0.1);
        QVERIFY(viewModel.recentlyCopiedID().isNull());
        QCOMPARE(role(viewModel, 0, ClipboardItemsModel::RecentlyCopiedRole), false);
    }

    void cardsShowTheirPreview()
    {
        ClipboardFixture f;
        // Builds a text/uri-list offer with one encoded file URL per line.
        const auto uris = [](QStringList paths) {
            QByteArray list;
            for (const QString &path : paths)
                list += QUrl::fromLocalFile(path).toEncoded() + "\n";
            return FakeClipboard::Offer {{"text/uri-list", list}};
        };
        // Rows end newest first: the 5000-character text, the PNG, the single file, then the three
        // files.
        f.copy(uris({"/tmp/report.pdf", "/tmp/b", "/tmp/c"}));
        f.copy(uris({"/tmp/alone.txt"}));
        f.copy({{"image/png", ClipboardFixture::png()}});
        f.copyText(QString(5000, 'x'));
        ClipboardViewModel viewModel(f.service, f.clock);

        QCOMPARE(role(viewModel, 0, ClipboardItemsModel::KindRole), "text");
        // A long text is cut to maxPreviewCharacters.
        QCOMPARE(role(viewModel, 0, ClipboardItemsModel::TextRole).toString().size(),
            ClipboardItemsModel::maxPreviewCharacters);
        QCOMPARE(role(viewModel, 1, ClipboardItemsModel::KindRole), "image");
        QCOMPARE(role(viewModel, 1, ClipboardItemsModel::ImageRole),
            "image://clipboard/" + f.service.items().at(1).id.toString(QUuid::WithoutBraces));
        QCOMPARE(role(viewModel, 2, ClipboardItemsModel::FileNameRole), "alone.txt");
        QCOMPARE(role(viewModel, 2, ClipboardItemsModel::MoreFilesRole), "");
        QCOMPARE(role(viewModel, 3, ClipboardItemsModel::FileNameRole), "report.pdf");
        // A list of three files shows the first name and "+2 more"; a single file leaves this role
        // empty.
        QCOMPARE(role(viewModel, 3, ClipboardItemsModel::MoreFilesRole), "+2 more");
        QCOMPARE(
            role(viewModel, 3, ClipboardItemsModel::FileIconRole), "image://clipboardfileicon/report.pdf");

        // A character outside the basic plane across the cut goes whole, never half.
        f.copyText(
            QString(ClipboardItemsModel::maxPreviewCharacters - 1, 'x') + QString::fromUcs4(U"\U0001F600"));
        // A second view model, where the newest item is the emoji text. Keeping max − 1 'x's plus
        // a two-unit surrogate pair would reach max + 1 units, so the pair is dropped whole,
        // leaving max − 1.
        ClipboardViewModel emojiAtTheCut(f.service, f.clock);
        const QString preview = role(emojiAtTheCut, 0, ClipboardItemsModel::TextRole).toString();
        QCOMPARE(preview.size(), ClipboardItemsModel::maxPreviewCharacters - 1);
        QVERIFY(!preview.back().isHighSurrogate());

        // Every item was copied at the same clock time, so 120 s later each time role reads two
        // minutes.
        f.clock.advance(120);
        QCOMPARE(role(viewModel, 3, ClipboardItemsModel::TimeRole), "2 minutes ago");
    }

    void relativeTimes_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        // Rows pair seconds before the reference time with the expected text, and cover the edges
        // at a full minute, a full day and eight days.
        QTest::newRow("now") << qint64(0) << "now";
        QTest::newRow("seconds") << qint64(30) << "30 seconds ago";
        QTest::newRow("one minute") << qint64(60) << "1 minute ago";
        QTest::newRow("hours") << qint64(3 * 3600) << "3 hours ago";
        QTest::newRow("yesterday") << qint64(86400) << "yesterday";
        QTest::newRow("days") << qint64(3 * 86400) << "3 days ago";
        QTest::newRow("last week") << qint64(8 * 86400) << "last week";
    }

    void relativeTimes()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // A fixed reference time keeps the results apart from the real clock.
        const QDateTime now(QDate(2026, 3, 12), QTime(21, 0));
        QCOMPARE(RelativeTime::format(now.addSecs(-secondsAgo), now), text);
    }
};

VANTO_TEST_GUILESS_MAIN(ClipboardViewModelTest)
#include "ClipboardViewModelTest.moc"
