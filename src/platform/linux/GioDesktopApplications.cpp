/*
 * Reads desktop entries into DesktopApplication values by loading each file's bytes under a size
 * cap, building a GDesktopAppInfo from them, and keeping only entries that have a command and are
 * not hidden. shown() walks each data folder's applications tree in the order given, and an id
 * already met in an earlier folder hides later files with the same id, so the first folder wins.
 * find() resolves one id through the same folder order but stops at the first existing file.
 */
#include "platform/linux/GioDesktopApplications.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <fcntl.h>
#include <gio/gdesktopappinfo.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// These deleters let the unique_ptrs release the GLib objects on every return path.
struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using AppInfo = std::unique_ptr<GDesktopAppInfo, GObjectUnref>;

struct KeyFileUnref {
    void operator()(GKeyFile *file) const { g_key_file_unref(file); }
};

// At most maxEntryBytes of a regular file; never waits on a pipe or device.
std::optional<QByteArray> regularFileBytes(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat status { };
    QByteArray bytes;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
        && status.st_size <= GioDesktopApplications::maxEntryBytes) {
        // One byte more than the cap is requested. A file that grew past the limit after fstat
        // then reads as too large rather than being cut short.
        bytes.resize(GioDesktopApplications::maxEntryBytes + 1);
        qsizetype filled = 0;
        while (filled < bytes.size()) {
            // The loop is needed because read may return fewer bytes than asked for. Zero ends it
            // at end of file, and an error also stops it, keeping what was already read.
            const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
            if (got <= 0)
                break;
            filled += got;
        }
        bytes.truncate(filled);
    }
    ::close(fd);
    // An empty file, a file that is not regular, or one over the cap all give nothing.
    if (bytes.isEmpty() || bytes.size() > GioDesktopApplications::maxEntryBytes)
        return std::nullopt;
    return bytes;
}

AppInfo load(const QString &path)
{
    const auto bytes = regularFileBytes(path);
    if (!bytes)
        return nullptr;
    const std::unique_ptr<GKeyFile, KeyFileUnref> file(g_key_file_new());
    if (!g_key_file_load_from_data(file.get(), bytes->constData(), bytes->size(), G_KEY_FILE_NONE, nullptr))
        return nullptr;
    // Refuses what is not an application, or whose TryExec or program is missing.
    AppInfo info(g_desktop_app_info_new_from_keyfile(file.get()));
    // Hidden means deleted; without a command our launcher has nothing to run.
    if (!info || g_desktop_app_info_get_is_hidden(info.get())
        || !g_app_info_get_commandline(G_APP_INFO(info.get())))
        return nullptr;
    return info;
}

QString iconOf(GDesktopAppInfo *info)
{
    GIcon *icon = g_app_info_get_icon(G_APP_INFO(info));
    // File icons give a path and themed icons give their first name; any other kind of icon gives
    // an empty string.
    if (G_IS_FILE_ICON(icon)) {
        char *path = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon)));
        const QString value = QFile::decodeName(path);
        g_free(path);
        return value;
    }
    if (G_IS_THEMED_ICON(icon)) {
        const gchar *const *names = g_themed_icon_get_names(G_THEMED_ICON(icon));
        return names && names[0] ? QString::fromUtf8(names[0]) : QString();
    }
    return {};
}

DesktopApplication describe(const QString &path, GDesktopAppInfo *info)
{
    // The name is taken only when the entry has its own Name key; otherwise the field stays empty
    // instead of taking whatever g_app_info_get_name would return without one.
    const bool named = g_desktop_app_info_has_key(info, G_KEY_FILE_DESKTOP_KEY_NAME);
    return {path, named ? QString::fromUtf8(g_app_info_get_name(G_APP_INFO(info))) : QString(), iconOf(info)};
}

// The desktop-file id: the path below "applications" with "/" turned into "-".
QString entryId(const QDir &root, const QString &path)
{
    // Root "/usr/share/applications" and path "/usr/share/applications/kde/org.x.desktop" give
    // "kde-org.x.desktop".
    return root.relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
}

}

QList<DesktopApplication> GioDesktopApplications::shown(const QStringList &dataFolders) const
{
    QList<DesktopApplication> found;
    QSet<QString> seen;
    for (const QString &folder : dataFolders) {
        const QDir root(folder + QStringLiteral("/applications"));
        // QDir::System also lists special files and broken links; regularFileBytes then refuses
        // anything that is not a regular file.
        QDirIterator files(root.path(), {QStringLiteral("*.desktop")}, QDir::Files | QDir::System,
            QDirIterator::Subdirectories);
        // At most maxEntriesPerFolder files are looked at per folder, skipped duplicates included.
        for (int count = 0; files.hasNext() && count < maxEntriesPerFolder; ++count) {
            const QString path = files.next();
            const QString id = entryId(root, path);
            // The id is marked as seen before loading, so an entry that fails to load or is not
            // shown still hides files with the same id in later folders.
            if (seen.contains(id))
                continue;
            seen.insert(id);
            const AppInfo info = load(path);
            if (info && g_app_info_should_show(G_APP_INFO(info.get())))
                found.append(describe(path, info.get()));
        }
    }
    return found;
}

std::optional<DesktopApplication> GioDesktopApplications::read(const QString &path) const
{
    const AppInfo info = load(path);
    return info ? std::optional(describe(path, info.get())) : std::nullopt;
}

std::optional<DesktopApplication> GioDesktopApplications::find(
    const QString &id, const QStringList &dataFolders) const
{
    for (const QString &folder : dataFolders) {
        const QString path = folder + QStringLiteral("/applications/") + id + QStringLiteral(".desktop");
        // The search stops at the first file that exists, even if that file then fails to load.
        if (QFileInfo::exists(path))
            return read(path);
    }
    return std::nullopt;
}
