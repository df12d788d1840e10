#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

struct sqlite3;

// A read-only connection to the Messages database, open for the object's life.
// Reads follow one pattern: prepare, bind, step while rows come, keep what was
// read, finalize. Values only ever reach SQLite as bound parameters.
class MessagesDatabase {
public:
    // One incoming message.
    struct Row {
        qint64 rowID = 0;
        std::optional<QString> text;
        std::optional<QByteArray> attributedBody;
        qint64 date = 0;
        std::optional<QString> handle;
        std::optional<QString> chatGUID;
        std::optional<QString> chatName;
        std::optional<QString> service;
    };

    // One message of a conversation, sent or received.
    struct ThreadRow {
        qint64 rowID = 0;
        std::optional<QString> text;
        std::optional<QByteArray> attributedBody;
        qint64 date = 0;
        bool isFromMe = false;
        std::optional<QString> handle;
    };

    // Why `open` gave nothing. Only a file that exists but cannot be read as a
    // database is "no access"; a busy one is worth trying again.
    enum class OpenFailure { Missing, NoAccess, Busy };
    using OpenResult = std::variant<std::unique_ptr<MessagesDatabase>, OpenFailure>;

    // The database file and its write-ahead log as they stand on disk: which
    // files, how long, when last written.
    struct FilesOnDisk {
        struct File {
            quint64 device = 0;
            quint64 inode = 0;
            qint64 size = 0;
            qint64 modified = 0; // nanoseconds
            bool operator==(const File &) const = default;
        };
        std::optional<File> database;
        std::optional<File> log;
        bool operator==(const FilesOnDisk &) const = default;
    };

    // "Library/Messages/chat.db" under the home folder.
    static QString databasePath();

    static OpenResult open(const QString &path);
    static FilesOnDisk filesOnDisk(const QString &path);
    ~MessagesDatabase();
    MessagesDatabase(const MessagesDatabase &) = delete;
    MessagesDatabase &operator=(const MessagesDatabase &) = delete;

    std::optional<qint64> maxRowID() const;
    std::vector<Row> incomingRows(qint64 afterRowID, int limit) const;
    std::vector<ThreadRow> threadRows(
        const std::optional<QString> &chatGUID, const QString &handle, int limit) const;

    // False once the file at the path was deleted or replaced by another one:
    // the connection still reads the old file then.
    bool isStillAtPath() const;

private:
    struct FileIdentity {
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const FileIdentity &) const = default;
    };
    static std::optional<FileIdentity> identityOf(const QString &path);

    MessagesDatabase(sqlite3 *connection, QString path, FileIdentity identity);

    sqlite3 *m_connection;
    QString m_path;
    FileIdentity m_identity;
};
