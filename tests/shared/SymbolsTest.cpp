#include "shared/Symbols.h"

#include <QSvgRenderer>
#include <QTest>

class SymbolsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everySymbolUsedByTheViewsIsShipped_data()
    {
        QTest::addColumn<QString>("name");
        const char *used[] = {"capsule.fill", "house.fill", "message.fill", "tray.full.fill",
            "doc.on.clipboard.fill", "checklist", "timer", "gearshape.fill", "checkmark.circle.fill",
            "bolt.fill", "speaker.slash.fill", "speaker.wave.1.fill", "speaker.wave.2.fill",
            "speaker.wave.3.fill", "airpods", "airpodspro", "airpodsmax", "beats.headphones", "headphones",
            "tray.and.arrow.down.fill", "lock.open.fill", "music.note", "play.fill", "pause.fill",
            "forward.fill", "backward.fill", "xmark", "brain.head.profile", "battery.0percent",
            "battery.25percent", "battery.50percent", "battery.75percent", "battery.100percent",
            "battery.100percent.bolt"};
        for (const char *name : used)
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everySymbolUsedByTheViewsIsShipped()
    {
        QFETCH(QString, name);
        QSvgRenderer renderer(Symbols::path(name));
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBoxF(), QRectF(0, 0, 24, 24));
        QVERIFY(!Symbols::icon(name).isNull());
    }

    void unknownNamesHaveNoIcon()
    {
        QVERIFY(Symbols::path(QStringLiteral("applelogo")).isEmpty());
        QVERIFY(Symbols::path(QStringLiteral("../house.fill")).isEmpty());
        QVERIFY(Symbols::icon(QStringLiteral("applelogo")).isNull());
        QVERIFY(Symbols::tinted(QStringLiteral("applelogo"), QSizeF(24, 24), 1, Qt::red).isNull());
    }

    void tintedSymbolsTakeTheBrushInsideTheirShape()
    {
        const QImage image = Symbols::tinted(QStringLiteral("capsule.fill"), QSizeF(24, 12), 2, Qt::red);
        QCOMPARE(image.size(), QSize(48, 24));
        QCOMPARE(image.pixelColor(24, 12), QColor(Qt::red));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }
};

QTEST_MAIN(SymbolsTest)
#include "SymbolsTest.moc"
