/*
 * Checks that AppIconProvider refuses icon files with too many pixels, whether the pixels are real
 * or only claimed by the header, while it still scales an ordinary picture and a large JPEG to the
 * requested 48×48. Each row saves its bytes in a temporary folder and compares the icon it gets
 * with the one returned for a path that does not exist.
 */
#include "features/home/AppIconProvider.h"
#include "fakes/PictureKinds.h"
#include "features/shelf/ImageFixtures.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Icon files named by path in desktop entries, in a temporary folder.
class AppIconProviderTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    static QImage iconOf(const QString &path)
    {
        AppIconProvider provider;
        QSize size;
        // The path, percent-encoded, is the image id, and 48×48 is the requested size.
        return provider.requestPixmap(QString::fromLatin1(QUrl::toPercentEncoding(path)), &size, {48, 48})
            .toImage();
    }

private Q_SLOTS:
    void initTestCase() { ImageFixtures::allowAllocationsAsTheApp(); }

    void iconFilesWithTooManyPixelsAreUnreadable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::newRow("ordinary picture")
            << PictureKinds::png(QImage::Format_RGB32, {96, 96}) << "icon.png" << true;
        QTest::newRow("large photo, decoded at an eighth")
            << ImageFixtures::hugeJpeg() << "photo.jpg" << true;
        QTest::newRow("picture with too many pixels") << ImageFixtures::hugePng() << "bomb.png" << false;
        QTest::newRow("header claiming too many pixels")
            << ImageFixtures::pngClaiming(20000, 20000) << "claim.png" << false;
    }

    // Refused files get the same icon as a missing one.
    void iconFilesWithTooManyPixelsAreUnreadable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(bool, shown);
        const QString path = m_dir.filePath(name);
        QVERIFY(ImageFixtures::save(path, bytes));

        const QImage icon = iconOf(path);

        // A refused file gets exactly the missing-file icon, so "differs from it" must equal
        // "shown".
        QCOMPARE(icon != iconOf(m_dir.filePath("missing.png")), shown);
        if (shown)
            QCOMPARE(icon.size(), QSize(48, 48));
    }
};

VANTO_TEST_MAIN(AppIconProviderTest)
#include "AppIconProviderTest.moc"
