#include "features/clipboard/ClipboardPreviewProvider.h"
#include "fakes/PictureKinds.h"

#include <QTest>

class ClipboardPreviewProviderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Palette PNGs decoded at card size came out black.
    void previewsKeepTheColoursOfEveryKindOfPicture_data() { PictureKinds::addRows(); }

    void previewsKeepTheColoursOfEveryKindOfPicture()
    {
        QFETCH(QImage::Format, format);
        const QByteArray bytes = PictureKinds::png(format, {600, 300});

        const QImage preview = ClipboardPreviewProvider::decode(bytes, QSize(100, 100));

        QCOMPARE(preview.size(), QSize(100, 50));
        const QColor centre = PictureKinds::centreOf(preview);
        QVERIFY2(PictureKinds::isColourOf(centre, format), qPrintable(centre.name()));
    }

    void previewsAreNoLargerThanTheirBound()
    {
        const QByteArray bytes = PictureKinds::png(QImage::Format_Mono, {900, 600});

        QCOMPARE(ClipboardPreviewProvider::decode(bytes, QSize()).size(), QSize(300, 200));
        QCOMPARE(ClipboardPreviewProvider::decode(bytes, QSize(2000, 2000)).size(), QSize(300, 200));
        QCOMPARE(ClipboardPreviewProvider::decode(PictureKinds::png(QImage::Format_Mono, {40, 20}), QSize())
                     .size(),
            QSize(40, 20));
        QVERIFY(ClipboardPreviewProvider::decode("not a picture", QSize()).isNull());
    }
};

VANTO_TEST_GUILESS_MAIN(ClipboardPreviewProviderTest)
#include "ClipboardPreviewProviderTest.moc"
