#pragma once

#include "features/shelf/FileConversion.h"

#include <QObject>
#include <QThreadPool>
#include <QUrl>
#include <functional>
#include <optional>

class ArchiverPort;
class ConversionFilesPort;

// Makes PNG, JPEG, half-size and ZIP copies of shelf files, beside the source
// when its folder is writable, else in Downloads, under a name not yet taken
// ("Shot.jpg", then "Shot 2.jpg"). Each result is written to a temporary file
// in that folder and moved to its name only if the name is still free, so an
// existing file is never replaced and a failure leaves nothing behind. Runs
// at most two conversions at once, off the main thread.
class FileConverter : public QObject {
    Q_OBJECT
public:
    enum class Error { UnreadableImage, WriteFailed, ZipFailed };
    struct Outcome {
        QString path;
        std::optional<Error> error;
    };
    using Done = std::function<void(const Outcome &)>;

    static constexpr int maxConcurrent = 2;
    static constexpr int allocationLimitMegabytes = 1024;
    static constexpr int jpegQuality = 90;
    // Qt reads a PNG "quality" as the inverse of zlib's level: 50 gives level 4.
    static constexpr int pngQuality = 50;

    FileConverter(ArchiverPort &archiver, ConversionFilesPort &files, QObject *parent = nullptr);
    ~FileConverter() override;

    // `done` runs on the main thread unless `context` is gone by then.
    void convert(const QUrl &url, FileConversion conversion, QObject *context, Done done);
    // The conversion itself, on the calling thread.
    Outcome convertNow(const QString &source, FileConversion conversion);

    struct Target {
        QString baseName;
        QString extension;
    };
    static Target targetName(const QString &source, FileConversion conversion);
    // The name for try n (1, 2, ...): "Shot.jpg", "Shot 2.jpg", ...
    static QString candidate(const Target &target, int n);
    // The longer side of a half-size copy: half, rounded half away from zero, at least 1.
    static QSize halfSize(QSize size);

private:
    QString outputFolder(const QString &source) const;

    ArchiverPort &m_archiver;
    ConversionFilesPort &m_files;
    QThreadPool m_pool;
};
