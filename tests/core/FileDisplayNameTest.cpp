/*
 * Checks that fileDisplayName gives the last path component of a URL, including a folder URL with
 * a trailing slash, and that it cuts a very long name to ShownText::maxOneLineCharacters.
 */
#include "core/FileDisplayName.h"
#include "core/ShownText.h"

#include <QTest>

class FileDisplayNameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namesTheLastComponent_data()
    {
        const QString huge(1024 * 1024, u'x');
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("file") << QUrl::fromLocalFile("/home/u/Report 2.pdf") << "Report 2.pdf";
        QTest::newRow("folder") << QUrl("file:///home/u/Pictures/") << "Pictures";
        // No file has such a name, but a drop or a clipboard owner can send it.
        QTest::newRow("megabyte name")
            << QUrl::fromLocalFile("/tmp/" + huge + ".png") << huge.left(ShownText::maxOneLineCharacters);
    }

    void namesTheLastComponent()
    {
        QFETCH(QUrl, url);
        QTEST(fileDisplayName(url), "name");
    }
};

VANTO_TEST_GUILESS_MAIN(FileDisplayNameTest)
#include "FileDisplayNameTest.moc"
