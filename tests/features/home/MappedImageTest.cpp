/*
 * Checks that MappedImage::transparent gives a zeroed, premultiplied ARGB32 image of the requested
 * size, for both a small and a large size. It also checks that a QImage copy of that image still
 * holds the painted pixels after the original has gone out of scope.
 */
#include "features/home/MappedImage.h"

#include <QPainter>
#include <QTest>

class MappedImageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Small images stay on the heap, large ones in pages of their own.
    void startsTransparentAndKeepsItsPixelsWhileCopied_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << QSize(7, 5);
        QTest::newRow("large") << QSize(641, 359);
    }

    void startsTransparentAndKeepsItsPixelsWhileCopied()
    {
        QFETCH(QSize, size);
        QImage copy;
        {
            QImage image = MappedImage::transparent(size);
            QCOMPARE(image.size(), size);
            QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(image.pixel(0, 0), 0u);
            QCOMPARE(image.pixel(size.width() - 1, size.height() - 1), 0u);
            // Paints the bottom-right 2 by 2 square red; the copy made next outlives the original
            // image.
            QPainter(&image).fillRect(
                QRect(QPoint(size.width() - 2, size.height() - 2), QSize(2, 2)), Qt::red);
            copy = image;
        }
        // Read back unpremultiplied, the opaque red equals qRgb(255, 0, 0), while the untouched
        // corner stays 0.
        QCOMPARE(copy.pixel(size.width() - 1, size.height() - 1), qRgb(255, 0, 0));
        QCOMPARE(copy.pixel(0, 0), 0u);
    }
};

VANTO_TEST_MAIN(MappedImageTest)
#include "MappedImageTest.moc"
