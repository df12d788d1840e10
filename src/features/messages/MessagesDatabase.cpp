/*
 * Opens the database read-only through an SQLite URI after recording the file's device and inode,
 * then proves it with a query on the message table; that identity lets isStillAtPath notice a
 * replaced file. Each read binds its values in order and copies columns by position into Row or
 * ThreadRow, so their order must match MessagesQueries.
 */
#include "features/messages/MessagesDatabase.h"

#include "features/messages/MessagesQueries.h"
#include "features/messages/SqliteStatement.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <cerrno>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Enough to ride out the Messages application's own short write locks.
constexpr int busyTimeoutMs = 250;

MessagesDatabase::OpenFailure failureOf(int result)
{
    // The low byte is SQLite's primary result code, so extended busy and locked codes also map to
    // Busy.
    switch (result & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return MessagesDatabase::OpenFailure::Busy;
    default:
        return MessagesDatabase::OpenFailure::NoAccess;
    }
}

std::optional<MessagesDatabase::FilesOnDisk::File> fileOnDisk(const QString &path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    // Device and inode tell one file from another; size and modification time in nanoseconds tell
    // whether it was written.
    return MessagesDatabase::FilesOnDisk::File {quint64(info.st_dev), quint64(info.st_ino),
        qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

}

QString MessagesDatabase::databasePath()
{
    return QDir::home().filePath(QStringLiteral("Library/Messages/chat.db"));
}

// Keeps errno as stat left it.
std::optional<MessagesDatabase::FileIdentity> MessagesDatabase::identityOf(const QString &path)
{
    const std::optional<FilesOnDisk::File> file = fileOnDisk(path);
    if (!file)
        return std::nullopt;
    return FileIdentity {file->device, file->inode};
}

MessagesDatabase::FilesOnDisk MessagesDatabase::filesOnDisk(const QString &path)
{
    return {fileOnDisk(path), fileOnDisk(path + QStringLiteral("-wal"))};
}

MessagesDatabase::OpenResult MessagesDatabase::open(const QString &path)
{
    const std::optional<FileIdentity> identity = identityOf(path);
    // errno is read right after identityOf, before any other call can overwrite it.
    if (!identity)
        return errno == ENOENT || errno == ENOTDIR ? OpenFailure::Missing : OpenFailure::NoAccess;
    // A fully encoded file URI keeps any character of the path intact, and mode=ro makes SQLite
    // itself refuse writes.
    const QByteArray uri = (QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + "?mode=ro").toUtf8();
    sqlite3 *connection = nullptr;
    const int opened
        = sqlite3_open_v2(uri.constData(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (opened != SQLITE_OK || !connection) {
        // A failed open can still hand back a connection that must be closed; closing a null one
        // does nothing.
        sqlite3_close(connection);
        return failureOf(opened);
    }
    sqlite3_busy_timeout(connection, busyTimeoutMs);
    // Owned from here, so every later return closes the connection; the probe is declared after it
    // and so is destroyed first.
    std::unique_ptr<MessagesDatabase> database(new MessagesDatabase(connection, path, *identity));
    SqliteStatement probe(connection, "SELECT IFNULL(MAX(ROWID), 0) FROM message");
    // The first read shows whether the file is usable: a locked one gives Busy, and any other
    // result that is not a row gives NoAccess.
    const int proved = probe.step();
    if (proved != SQLITE_ROW)
        return failureOf(proved);
    return database;
}

MessagesDatabase::MessagesDatabase(sqlite3 *connection, QString path, FileIdentity identity)
    : m_connection(connection), m_path(std::move(path)), m_identity(identity)
{
}

MessagesDatabase::~MessagesDatabase()
{
    sqlite3_close(m_connection);
}

std::optional<qint64> MessagesDatabase::maxRowID() const
{
    SqliteStatement statement(m_connection, "SELECT IFNULL(MAX(ROWID), 0) FROM message");
    if (!statement.stepRow())
        return std::nullopt;
    return statement.int64(0);
}

std::vector<MessagesDatabase::Row> MessagesDatabase::incomingRows(qint64 afterRowID, int limit) const
{
    SqliteStatement statement(m_connection, MessagesQueries::incoming);
    statement.bind(1, afterRowID);
    statement.bind(2, limit);
    std::vector<Row> rows;
    while (statement.stepRow()) {
        rows.push_back({statement.int64(0), statement.text(1), statement.blob(2), statement.int64(3),
            statement.text(4), statement.text(5), statement.text(6), statement.text(7)});
    }
    return rows;
}

std::vector<MessagesDatabase::ThreadRow> MessagesDatabase::threadRows(
    const std::optional<QString> &chatGUID, const QString &handle, int limit) const
{
    SqliteStatement statement(
        m_connection, chatGUID ? MessagesQueries::threadByChat : MessagesQueries::threadByHandle);
    // The chat's GUID is bound when there is one, otherwise the handle, matching the query picked
    // above.
    statement.bind(1, chatGUID ? *chatGUID : handle);
    statement.bind(2, limit);
    std::vector<ThreadRow> rows;
    while (statement.stepRow()) {
        rows.push_back({statement.int64(0), statement.text(1), statement.blob(2), statement.int64(3),
            statement.boolean(4), statement.text(5)});
    }
    return rows;
}

bool MessagesDatabase::isStillAtPath() const
{
    // A failed stat gives no identity, which never equals the stored one, so a deleted file reads
    // as false.
    return identityOf(m_path) == m_identity;
}
