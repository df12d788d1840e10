/*
 * Reads, writes and renames the file behind the defaults store. read sorts what is at the path
 * into missing, unreadable, damaged or read. A read file also keeps its raw bytes and the member
 * texts found by JsonObjectText, and write later hands those texts to compose so untouched members
 * keep their spelling. write makes the folder, writes through QSaveFile and returns the exact
 * bytes written. setAside renames a damaged file to a timestamped name beside it.
 */
#include "platform/linux/JsonDefaultsStoreFile.h"

#include "core/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Contents = JsonDefaultsStoreFile::Contents;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

Contents unreadable(const QString &problem)
{
    // An unreadable result carries only the reason, with no bytes or values.
    return {Contents::Unreadable, {}, {}, {}, problem};
}

bool isLink(const QByteArray &path)
{
    struct stat info { };
    // lstat inspects the name itself, so a dangling link is told apart from no file at all.
    return ::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

Contents parsed(const QByteArray &bytes)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // The reason gives the parser's message and the byte offset where parsing stopped.
    if (error.error != QJsonParseError::NoError)
        return {Contents::Damaged, bytes, {}, {},
            QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset)};
    if (!document.isObject())
        return {Contents::Damaged, bytes, {}, {}, QStringLiteral("not a JSON object")};
    const QJsonObject values = document.object();
    return {Contents::Read, bytes, values, JsonObjectText::members(bytes, values), {}};
}

}

// Opened without blocking and checked on the descriptor, so a folder, a pipe or
// a device in the file's place is reported instead of read or waited on.
Contents JsonDefaultsStoreFile::read() const
{
    const QByteArray native = QFile::encodeName(m_path);
    // O_NONBLOCK keeps open from waiting on a FIFO that has no writer.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error != ENOENT)
            return unreadable(systemError(error));
        // A dangling symbolic link also gives ENOENT. It is reported as unreadable so that a new
        // file is never written through it.
        return isLink(native) ? unreadable(QStringLiteral("a link to nothing")) : Contents {};
    }
    QFile file;
    struct stat info { };
    // Once opened, the QFile owns the descriptor and closes it (AutoCloseHandle). Until then it
    // has to be closed here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return unreadable(QStringLiteral("not a regular file"));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
    return parsed(bytes);
}

// Qt 6.4's commit() neither reports a failed flush of its buffer nor a failed
// sync, so on a full disk it would rename a short file over the old one: both
// are done and checked here first.
std::optional<QByteArray> JsonDefaultsStoreFile::write(const QJsonObject &values,
    const QList<JsonObjectText::Member> &previous, const QSet<QString> &changed, QString &problem) const
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!PrivateFiles::makeFolder(folder)) {
        problem = QStringLiteral("cannot make the folder %1").arg(folder);
        return std::nullopt;
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(PrivateFiles::fileMode)) {
        problem = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = JsonObjectText::compose(values, previous, changed);
    // Any failure returns before commit, so the old file stays. QSaveFile discards its temporary
    // file when destroyed without commit.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        problem = file.errorString();
        return std::nullopt;
    }
    // The temporary file's data reaches the disk before commit renames it over the old file.
    if (::fsync(file.handle()) != 0) {
        problem = systemError(errno);
        return std::nullopt;
    }
    if (!file.commit()) {
        problem = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

std::optional<QString> JsonDefaultsStoreFile::setAside(const QDateTime &now, QString &problem) const
{
    // The name is the path plus .damaged- and the UTC time as fourteen digits. If that name is
    // taken, -2, -3 and so on are tried.
    const QString stem = m_path + QStringLiteral(".damaged-") + now.toUTC().toString("yyyyMMddHHmmss");
    QString aside = stem;
    // isSymLink catches a dangling link, which exists() reports as absent.
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = stem + '-' + QString::number(n);
    if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(aside).constData()) != 0) {
        problem = systemError(errno);
        return std::nullopt;
    }
    return aside;
}
