/*
 * Rows with an expected text check it exactly. Rows with an empty expected text check properties
 * instead: an ellipsis is present, the first character survives, the extension or last character
 * survives, the text fits the allowed lines, and no surrogate pair is split.
 */
#include "shared/MiddleElision.h"

#include <QTest>

// Names shortened in the middle keep their start and their extension and
// fit the lines they are given.
class MiddleElisionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void elided_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fits") << "a.png" << 1 << "a.png";
        QTest::newRow("one line") << "Screenshot 2026-03-02 at 09.41.17.png" << 1 << "";
        QTest::newRow("two lines") << "Quarterly report for the board meeting in March final.pdf" << 2 << "";
        QTest::newRow("no extension") << "a-very-long-folder-name-without-any-dot-in-it" << 1 << "";
        // Each emoji is a surrogate pair, so a cut between its halves would leave invalid UTF-16.
        QTest::newRow("emoji at the cut")
            << QString("photo-") + QString::fromUcs4(U"\U0001F600").repeated(40) + ".jpg" << 1 << "";
    }

    void elided()
    {
        QFETCH(QString, name);
        QFETCH(int, lines);
        QFETCH(QString, expected);
        QFont font;
        font.setPixelSize(11);
        // 64 px at an 11 px font is narrow enough that every long name must be shortened.
        const qreal width = 64;
        const QString shown = MiddleElision::elided(name, font, width, lines);
        if (!expected.isEmpty()) {
            QCOMPARE(shown, expected);
            return;
        }
        QVERIFY2(shown.contains(QStringLiteral("…")), qPrintable(shown));
        QVERIFY(shown.at(0) == name.at(0));
        const int dot = name.lastIndexOf('.');
        // dot > 0 keeps a leading dot from counting as an extension; without any dot, only the
        // last character must survive.
        QVERIFY(shown.endsWith(dot > 0 ? name.mid(dot) : name.right(1)));
        QVERIFY(MiddleElision::lineCount(shown, font, width, lines) <= lines);
        QVERIFY(shown.isValidUtf16());
    }
};

VANTO_TEST_MAIN(MiddleElisionTest)
#include "MiddleElisionTest.moc"
