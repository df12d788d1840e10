/*
 * Tests ClipboardPreviewProvider::decode, which turns copied picture bytes into a preview within a
 * size bound, and ClipboardFormats::image, whose acceptance of a picture follows it. Rows from
 * PictureKinds cover each pixel format and check that the preview keeps the aspect ratio and its
 * centre keeps the colour. Other rows check the default and an oversized bound, bytes that are not
 * a picture, and pictures whose real or claimed pixel count is too large.
 */
#include "features/clipboard/ClipboardPreviewProvider.h"
#include "fakes/PictureKinds.h"
#include "features/clipboard/ClipboardFormats.h"
#include "features/shelf/ImageFixtures.h"

#include <QTest>

class ClipboardPreviewProviderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ImageFixtures::allowAllocationsAsTheApp(); }

    // Palette PNGs decoded at card size came out black.
    void previewsKeepTheColoursOfEveryKindOfPicture_data() { PictureKinds::addRows(); }

    void previewsKeepTheColoursOfEveryKindOfPicture()
    {
        QFETCH(QImage::Format, format);
        const QByteArray bytes = PictureKinds::png(format, {600, 300});

        // A 600x300 picture in a 100x100 bound is scaled by its width to 100x50, keeping its 2:1
        // ratio.
        const QImage preview = ClipboardPreviewProvider::decode(bytes, QSize(100, 100));

        QCOMPARE(preview.size(), QSize(100, 50));
        const QColor centre = PictureKinds::centreOf(preview);
        QVERIFY2(PictureKinds::isColourOf(centre, format), qPrintable(centre.name()));
    }

    void previewsAreNoLargerThanTheirBound()
    {
        const QByteArray bytes = PictureKinds::png(QImage::Format_Mono, {900, 600});

        // An empty bound and a 2000x2000 bound both give 300x200 for a 900x600 picture, so a limit
        // applies beyond the bound passed in.
        QCOMPARE(ClipboardPreviewProvider::decode(bytes, QSize()).size(), QSize(300, 200));
        QCOMPARE(ClipboardPreviewProvider::decode(bytes, QSize(2000, 2000)).size(), QSize(300, 200));
        // A picture already under the limit is not enlarged.
        QCOMPARE(ClipboardPreviewProvider::decode(PictureKinds::png(QImage::Format_Mono, {40, 20}), QSize())
                     .size(),
            QSize(40, 20));
        QVERIFY(ClipboardPreviewProvider::decode("not a picture", QSize()).isNull());
    }

    void picturesOverThePixelLimitAreUnreadable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QSize>("preview");
        QTest::newRow("ordinary picture")
            << PictureKinds::png(QImage::Format_RGB32, {900, 600}) << "image/png" << QSize(300, 200);
        QTest::newRow("large photo, decoded at an eighth")
            << ImageFixtures::hugeJpeg() << "image/jpeg" << QSize(300, 300);
        QTest::newRow("picture with too many pixels") << ImageFixtures::hugePng() << "image/png" << QSize();
        QTest::newRow("header claiming too many pixels")
            << ImageFixtures::pngClaiming(20000, 20000) << "image/png" << QSize();
    }

    // A copied picture is kept only when its preview can be shown.
    void picturesOverThePixelLimitAreUnreadable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        QFETCH(QSize, preview);

        const QImage shown = ClipboardPreviewProvider::decode(bytes, QSize());

        // The preview is null exactly when the row expects no preview.
        QCOMPARE(shown.isNull(), !preview.isValid());
        if (preview.isValid())
            QCOMPARE(shown.size(), preview);
        // A copied picture is accepted exactly when its preview can be decoded.
        QCOMPARE(ClipboardFormats::image(bytes, type).has_value(), preview.isValid());
    }
};

VANTO_TEST_GUILESS_MAIN(ClipboardPreviewProviderTest)
#include "ClipboardPreviewProviderTest.moc"
