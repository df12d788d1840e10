/*
 * Runs each shelf conversion on a pool of its own and hands the outcome back on the main thread.
 * convertNow writes the result into a temporary file in the output folder, the ZIP through the
 * archiver and pictures through ImageConversion. It then makes the file readable and tries names
 * from targetName and candidate until one is moved into place without replacing anything. A
 * failure returns an Error with an empty path, and the temporary file is deleted on return unless
 * it was moved.
 */
#include "features/shelf/FileConverter.h"

#include "features/shelf/ImageConversion.h"
#include "platform/ArchiverPort.h"
#include "platform/ConversionFilesPort.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QImageReader>
#include <QImageWriter>
#include <QPointer>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr int maxCandidates = 10000;

// Qt writes no GIF, for one: such pictures are halved into a PNG.
bool isWritable(const QString &extension)
{
    return !extension.isEmpty()
        && QImageWriter::supportedImageFormats().contains(extension.toLower().toLatin1());
}

QString withoutTrailingSlashes(QString path)
{
    // A lone "/" is kept so the root does not become empty; "Photos/" becomes "Photos", whose file
    // name is then found.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

}

FileConverter::FileConverter(ArchiverPort &archiver, ConversionFilesPort &files, QObject *parent)
    : QObject(parent), m_archiver(archiver), m_files(files)
{
    // A pool of its own keeps conversions off Qt's global pool and bounds them separately.
    m_pool.setMaxThreadCount(maxConcurrent);
    // Qt refuses decoded images over 128 MiB, a 33-megapixel photo; the higher
    // limit still refuses a picture that would claim gigabytes. The limit is one
    // plain static for the whole process, so it is raised once rather than
    // around each read: a reset by one conversion would race the other's read.
    // Every reader of pictures from other programs checks their pixels first.
    QImageReader::setAllocationLimit(allocationLimitMegabytes);
}

FileConverter::~FileConverter()
{
    // Waits for running tasks, since they call into this object and its ports.
    m_pool.waitForDone();
}

void FileConverter::convert(const QUrl &url, FileConversion conversion, QObject *context, Done done)
{
    // The watcher belongs to this converter and is deleted once its finished handler has run.
    auto *watcher = new QFutureWatcher<Outcome>(this);
    connect(watcher, &QFutureWatcher<Outcome>::finished, this,
        [watcher, context = QPointer<QObject>(context), done = std::move(done)] {
            if (context)
                done(watcher->result());
            watcher->deleteLater();
        });
    // The path is taken on the calling thread, and the task captures its own copy.
    const QString source = url.toLocalFile();
    watcher->setFuture(
        QtConcurrent::run(&m_pool, [this, source, conversion] { return convertNow(source, conversion); }));
}

FileConverter::Target FileConverter::targetName(const QString &source, FileConversion conversion)
{
    const QFileInfo info(withoutTrailingSlashes(source));
    const QString name = info.fileName();
    // The name is split at its last dot: "a.b.png" gives base "a.b" and suffix "png", while a name
    // without a dot is all base with no suffix.
    const QString base
        = name.contains(QLatin1Char('.')) ? name.left(name.lastIndexOf(QLatin1Char('.'))) : name;
    const QString suffix
        = name.contains(QLatin1Char('.')) ? name.mid(name.lastIndexOf(QLatin1Char('.')) + 1) : QString();
    switch (conversion) {
    case FileConversion::Png:
        return {base, QStringLiteral("png")};
    case FileConversion::Jpeg:
        return {base, QStringLiteral("jpg")};
    case FileConversion::HalfSize:
        // For example, "Anim.gif" gives "Anim (50%).png" when Qt writes no GIF, and "Shot.jpg"
        // gives "Shot (50%).jpg".
        return {base + QStringLiteral(" (50%)"), isWritable(suffix) ? suffix : QStringLiteral("png")};
    case FileConversion::Zip:
        // A ZIP keeps the whole name: "Folder" becomes "Folder.zip" and "Report.pdf" becomes
        // "Report.pdf.zip".
        return {name, QStringLiteral("zip")};
    }
    return {};
}

QString FileConverter::candidate(const Target &target, int n)
{
    const QString base = n == 1 ? target.baseName : target.baseName + QLatin1Char(' ') + QString::number(n);
    return base + QLatin1Char('.') + target.extension;
}

QSize FileConverter::halfSize(QSize size)
{
    // Worked example: 3001×2000 gives half 1501 and other round(2000·1501/3001), which is
    // round(1000.33) = 1000, so 1501×1000. Portrait sizes are swapped back at the end.
    const int longer = std::max(size.width(), size.height());
    const int shorter = std::min(size.width(), size.height());
    const int half = std::max(1, (longer + 1) / 2);
    const int other = std::max(1, int(std::lround(double(shorter) * half / longer)));
    return size.width() >= size.height() ? QSize(half, other) : QSize(other, half);
}

QString FileConverter::outputFolder(const QString &source) const
{
    const QString folder = QFileInfo(source).absolutePath();
    // A folder that cannot be written falls back to Downloads.
    return m_files.isWritableFolder(folder) ? folder : m_files.downloadsFolder();
}

FileConverter::Outcome FileConverter::convertNow(const QString &path, FileConversion conversion)
{
    const QString source = withoutTrailingSlashes(path);
    const bool zip = conversion == FileConversion::Zip;
    const Error failure = zip ? Error::ZipFailed : Error::WriteFailed;
    const QString folder = outputFolder(source);
    // The temporary file is made in the target folder, so the final move stays within one folder.
    QTemporaryFile output(folder + QStringLiteral("/.vanto-conversion-XXXXXX"));
    // If the temporary file cannot be created, the conversion's failure is returned with no path.
    if (!output.open())
        return {{}, failure};
    if (zip) {
        // The archiver writes into the open descriptor of the temporary file.
        if (!m_archiver.zip(source, int(output.handle())))
            return {{}, Error::ZipFailed};
    } else if (const std::optional<Error> error = ImageConversion::write(source, conversion, output)) {
        return {{}, error};
    }
    // A temporary file is private to its owner; the result is an ordinary file.
    output.setPermissions(
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const Target target = targetName(source, conversion);
    for (int n = 1; n <= maxCandidates; ++n) {
        const QString path = folder + QLatin1Char('/') + candidate(target, n);
        // A taken name is skipped without a move; with "Shot.png" present, the second try is "Shot
        // 2.png".
        if (QFileInfo::exists(path))
            continue;
        // The existence check can race another writer, so the move itself must refuse an existing
        // target. Any result other than Done or Failed goes on to the next number.
        const ConversionFilesPort::Move moved = m_files.moveWithoutReplacing(output.fileName(), path);
        if (moved == ConversionFilesPort::Move::Done) {
            // Disowns the temporary file so its destructor does not delete the moved result.
            output.setAutoRemove(false);
            return {path, std::nullopt};
        }
        if (moved == ConversionFilesPort::Move::Failed)
            break;
    }
    // A failed move, or all 10000 names taken, ends here, and the temporary file is deleted on
    // return.
    return {{}, failure};
}
