/*
 * Checks that the deferred archiver zips a file through the module at the given path, and that
 * with a path to no module it reports failure and logs a warning.
 */
#include "platform/linux/DeferredArchiver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

class DeferredArchiverTest : public QObject {
    Q_OBJECT

    static QByteArray zipped(ArchiverPort &archiver, bool &made)
    {
        QTemporaryDir dir;
        QFile source(dir.filePath("notes.txt"));
        if (!source.open(QIODevice::WriteOnly) || source.write("kept") != 4)
            return {};
        source.close();
        const QString output = dir.filePath("notes.zip");
        const int fd = ::open(QFile::encodeName(output).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        made = archiver.zip(source.fileName(), fd);
        ::close(fd);
        QFile archive(output);
        return archive.open(QIODevice::ReadOnly) ? archive.readAll() : QByteArray();
    }

private Q_SLOTS:
    void zipsThroughItsModuleOnFirstUse()
    {
        DeferredArchiver archiver(QStringLiteral(VANTO_ZIP_MODULE_PATH));
        bool made = false;
        const QByteArray archive = zipped(archiver, made);
        QVERIFY(made);
        // "PK" begins every ZIP local file header, and entry names are stored as plain text, so
        // the name can be found in the bytes.
        QVERIFY(archive.startsWith("PK"));
        QVERIFY(archive.contains("notes.txt"));
    }

    void withoutItsModuleNoArchiveIsMade()
    {
        DeferredArchiver archiver(QStringLiteral("/nonexistent/vanto-libarchive-zip.so"));
        bool made = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Compressing to ZIP unavailable"));
        zipped(archiver, made);
        QVERIFY(!made);
    }
};

VANTO_TEST_MAIN(DeferredArchiverTest)
#include "DeferredArchiverTest.moc"
