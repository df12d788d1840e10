/*
 * Checks the Symbols catalogue. Every listed name must resolve to a valid SVG on a 24 by 24 view
 * box with a non-null icon, every symbol name bound in a QML file under the source tree must
 * resolve, and unknown, path-like or wrongly cased names must give nothing. It also checks that
 * tinted renders at the requested pixel ratio and fills only the shape. Finally, it checks that
 * icon pixmaps take the application palette's text colour for each icon mode.
 */
#include "shared/Symbols.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>

class SymbolsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyShippedSymbolIsDrawnOnTheGrid()
    {
        const QStringList names = Symbols::names();
        QVERIFY(names.contains("capsule.fill"));
        for (const QString &name : names) {
            QSvgRenderer renderer(Symbols::path(name));
            QVERIFY2(renderer.isValid(), qPrintable(name));
            QCOMPARE(renderer.viewBoxF(), QRectF(0, 0, 24, 24));
            QVERIFY(!Symbols::icon(name).isNull());
        }
    }

    // Symbols named in C++ are checked by the tests of their owners.
    void everySymbolAViewNamesIsShipped()
    {
        // Captures the quoted string bound to a symbol, symbolName or name property at the start
        // of a line; group 2 holds the name.
        static const QRegularExpression binding(
            QStringLiteral("^\\s*(symbol|symbolName|name)\\s*:\\s*\"([^\"]*)\""),
            QRegularExpression::MultilineOption);
        QDirIterator views(QStringLiteral(VANTO_SOURCE_DIR), {QStringLiteral("*.qml")}, QDir::Files,
            QDirIterator::Subdirectories);
        int named = 0;
        while (views.hasNext()) {
            QFile file(views.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            auto matches = binding.globalMatch(QString::fromUtf8(file.readAll()));
            while (matches.hasNext()) {
                const QString name = matches.next().captured(2);
                QVERIFY2(!Symbols::path(name).isEmpty(), qPrintable(file.fileName() + ": " + name));
                ++named;
            }
        }
        // Fails if the pattern or the source path matched nothing at all.
        QVERIFY(named > 0);
    }

    void unknownNamesHaveNoIcon()
    {
        QVERIFY(Symbols::path(QStringLiteral("applelogo")).isEmpty());
        // Relative, prefixed and differently cased names must not resolve, so only exact catalogue
        // names work.
        QVERIFY(Symbols::path(QStringLiteral("../house.fill")).isEmpty());
        QVERIFY(Symbols::path(QStringLiteral("symbols/house.fill")).isEmpty());
        QVERIFY(Symbols::path(QStringLiteral("House.fill")).isEmpty());
        QVERIFY(Symbols::path(QString()).isEmpty());
        QVERIFY(Symbols::icon(QStringLiteral("applelogo")).isNull());
        QVERIFY(Symbols::tinted(QStringLiteral("applelogo"), QSizeF(24, 24), 1, Qt::red).isNull());
    }

    void tintedSymbolsTakeTheBrushInsideTheirShape()
    {
        // A 24 by 12 size at ratio 2 gives a 48 by 24 image. Its centre lies inside the capsule
        // and takes the brush, while the corner lies outside and stays transparent.
        const QImage image = Symbols::tinted(QStringLiteral("capsule.fill"), QSizeF(24, 12), 2, Qt::red);
        QCOMPARE(image.size(), QSize(48, 24));
        QCOMPARE(image.pixelColor(24, 12), QColor(Qt::red));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }

    // Menus draw icons in the menu's own colours: white symbols vanished on
    // a light menu.
    void menuIconsTakeThePalettesTextColours_data()
    {
        QTest::addColumn<QIcon::Mode>("mode");
        QTest::addColumn<QPalette::ColorGroup>("group");
        QTest::addColumn<QPalette::ColorRole>("role");
        QTest::newRow("row") << QIcon::Normal << QPalette::Active << QPalette::WindowText;
        QTest::newRow("highlighted row") << QIcon::Active << QPalette::Active << QPalette::HighlightedText;
        QTest::newRow("selected row") << QIcon::Selected << QPalette::Active << QPalette::HighlightedText;
        QTest::newRow("disabled row") << QIcon::Disabled << QPalette::Disabled << QPalette::WindowText;
    }

    void menuIconsTakeThePalettesTextColours()
    {
        QFETCH(QIcon::Mode, mode);
        QFETCH(QPalette::ColorGroup, group);
        QFETCH(QPalette::ColorRole, role);
        // The palette is swapped only while the pixmap is drawn and is restored before comparing,
        // so a failing row does not leave the light palette in place for later rows.
        const QPalette before = QGuiApplication::palette();
        QPalette light;
        light.setColor(QPalette::Active, QPalette::WindowText, QColor(20, 20, 20));
        light.setColor(QPalette::Active, QPalette::HighlightedText, QColor(250, 250, 250));
        light.setColor(QPalette::Disabled, QPalette::WindowText, QColor(140, 140, 140));
        QGuiApplication::setPalette(light);
        const QImage image
            = Symbols::icon(QStringLiteral("capsule.fill")).pixmap(QSize(24, 12), mode).toImage();
        QGuiApplication::setPalette(before);
        // Pixel (12, 6) is the centre of the 24 by 12 capsule.
        QCOMPARE(image.pixelColor(12, 6), light.color(group, role));
    }
};

VANTO_TEST_MAIN(SymbolsTest)
#include "SymbolsTest.moc"
