/*
 * Writes a file or a folder tree into a zip archive on an already open descriptor, using
 * libarchive. zip splits the source path into its parent folder and last name, opens the parent
 * and asks ZipWriter to add that name. ZipWriter works relative to open folder descriptors and
 * stats each name without following links. It stores links as link entries, recurses into folders
 * and copies regular files in 256 KiB blocks. Entry names start with the source's own name, and
 * other file types are skipped, as is the output file when it lies inside the tree.
 */
#include "platform/linux/LibarchiveZip.h"

#include <QByteArray>
#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t blockSize = 256 * 1024;
// Deeper trees than this are not walked (a loop of bind mounts, say).
constexpr int maxDepth = 256;

struct ArchiveCloser {
    void operator()(archive *a) const { archive_write_free(a); }
};
struct EntryFreer {
    void operator()(archive_entry *e) const { archive_entry_free(e); }
};
using Archive = std::unique_ptr<archive, ArchiveCloser>;
using Entry = std::unique_ptr<archive_entry, EntryFreer>;

class ZipWriter {
public:
    ZipWriter(archive *a, const struct stat &output) : m_archive(a), m_output(output) { }

    bool add(int parentFd, const QByteArray &name, const QByteArray &entryName, int depth);

private:
    bool writeHeader(const QByteArray &entryName, const struct stat &info, const QByteArray &linkTarget);
    bool addFile(int fd, const QByteArray &entryName, const struct stat &info);
    bool addFolder(int fd, const QByteArray &entryName, const struct stat &info, int depth);
    bool addLink(int parentFd, const QByteArray &name, const QByteArray &entryName, const struct stat &info);

    archive *m_archive;
    struct stat m_output;
    // One buffer is reused for every file copied by this writer.
    std::unique_ptr<char[]> m_block = std::make_unique<char[]>(blockSize);
};

bool ZipWriter::writeHeader(
    const QByteArray &entryName, const struct stat &info, const QByteArray &linkTarget)
{
    Entry entry(archive_entry_new());
    archive_entry_copy_pathname(entry.get(), entryName.constData());
    // Mode, size, times and owner come from the stat result.
    archive_entry_copy_stat(entry.get(), &info);
    if (!linkTarget.isNull())
        archive_entry_copy_symlink(entry.get(), linkTarget.constData());
    // Only regular files carry data, so folders and links get size 0 and no data follows their
    // headers.
    if (!S_ISREG(info.st_mode))
        archive_entry_set_size(entry.get(), 0);
    // ARCHIVE_WARN and better count as success.
    return archive_write_header(m_archive, entry.get()) >= ARCHIVE_WARN;
}

bool ZipWriter::addFile(int fd, const QByteArray &entryName, const struct stat &info)
{
    if (!writeHeader(entryName, info, {}))
        return false;
    for (;;) {
        const ssize_t got = ::read(fd, m_block.get(), blockSize);
        if (got == 0)
            return true;
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || archive_write_data(m_archive, m_block.get(), size_t(got)) < 0)
            return false;
    }
}

bool ZipWriter::addLink(
    int parentFd, const QByteArray &name, const QByteArray &entryName, const struct stat &info)
{
    // For a link, st_size is the length of its target, and 4096 is used when that is 0. readlinkat
    // writes no terminating NUL, so the result is cut to the length it returns.
    QByteArray target(int(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
    const ssize_t length = ::readlinkat(parentFd, name.constData(), target.data(), size_t(target.size()));
    if (length < 0)
        return false;
    target.truncate(int(length));
    return writeHeader(entryName, info, target);
}

bool ZipWriter::addFolder(int fd, const QByteArray &entryName, const struct stat &info, int depth)
{
    // A trailing slash marks the entry as a folder.
    if (!writeHeader(entryName + '/', info, {}))
        return false;
    // At the depth limit the folder is stored without its contents instead of failing.
    if (depth >= maxDepth)
        return true;
    // fdopendir takes its descriptor and closedir closes it. Passing a duplicate keeps fd open for
    // openat on the children and for add's own close.
    DIR *folder = ::fdopendir(::dup(fd));
    if (!folder)
        return false;
    bool ok = true;
    while (const dirent *child = ::readdir(folder)) {
        const QByteArray childName(child->d_name);
        if (childName == "." || childName == "..")
            continue;
        // Children are opened relative to this folder's descriptor, and the first failure stops
        // the walk.
        if (!(ok = add(fd, childName, entryName + '/' + childName, depth + 1)))
            break;
    }
    ::closedir(folder);
    return ok;
}

// Opened without following links and without blocking; what the descriptor
// turns out to be decides, not what the name looked like a moment earlier.
bool ZipWriter::add(int parentFd, const QByteArray &name, const QByteArray &entryName, int depth)
{
    struct stat info { };
    if (::fstatat(parentFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (S_ISLNK(info.st_mode))
        return addLink(parentFd, name, entryName, info);
    // Devices, sockets and FIFOs are skipped without failing.
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        return true;
    // The archive being written is skipped so it is not read into itself.
    if (info.st_dev == m_output.st_dev && info.st_ino == m_output.st_ino)
        return true;
    const int fd
        = ::openat(parentFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    bool ok = ::fstat(fd, &info) == 0;
    // If the type changed to neither kind, nothing is written and ok stays true.
    if (ok && S_ISDIR(info.st_mode))
        ok = addFolder(fd, entryName, info, depth);
    else if (ok && S_ISREG(info.st_mode))
        ok = addFile(fd, entryName, info);
    ::close(fd);
    return ok;
}

}

bool LibarchiveZip::zip(const QString &source, int outputFd)
{
    struct stat output { };
    if (::fstat(outputFd, &output) != 0)
        return false;
    QByteArray path = QFile::encodeName(source);
    // Example: /home/u/shots/ becomes /home/u/shots, giving parent /home/u and name shots. /shots
    // gives parent / and name shots, while / alone gives an empty name and fails.
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray parent = slash <= 0 ? QByteArray("/") : path.left(slash);
    const QByteArray name = path.mid(slash + 1);
    if (name.isEmpty())
        return false;
    Archive archive(archive_write_new());
    if (archive_write_set_format_zip(archive.get()) != ARCHIVE_OK
        || archive_write_open_fd(archive.get(), outputFd) != ARCHIVE_OK)
        return false;
    // O_DIRECTORY makes the open fail unless the parent is a folder.
    const int parentFd = ::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return false;
    const bool ok = ZipWriter(archive.get(), output).add(parentFd, name, name, 0);
    ::close(parentFd);
    // The archive is closed even after a failed add, and the result needs both to succeed.
    return archive_write_close(archive.get()) == ARCHIVE_OK && ok;
}

// The module's entry, for DeferredArchiver.
extern "C" Q_DECL_EXPORT ArchiverPort *vantoCreateLibarchiveZip()
{
    return new LibarchiveZip;
}
