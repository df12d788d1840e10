/*
 * Builds a chat database with SQLite for tests. The constructor creates the parent directory,
 * opens or creates the file, optionally through a named VFS, and switches it to WAL. It then
 * creates the tables and indexes if they are absent, so reopening an existing path keeps its rows.
 * The add helpers each prepare one statement through the RAII Statement, bind the given values,
 * step once and return the connection's last inserted ROWID. The fixture owns the connection,
 * closes it on destruction and cannot be copied.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QUuid>
#include <optional>
#include <sqlite3.h>

// A Messages database written the way the Messages application keeps it: the
// tables and indexes the reader relies on, in WAL mode, with this writer's
// connection open (so the -wal and -shm files exist) for the fixture's life.
class ChatDbFixture {
public:
    // Field values for one message row; an unset text or body is left unbound and stored as NULL.
    struct Message {
        std::optional<QString> text;
        std::optional<QByteArray> body;
        qint64 date = 700000000;
        qint64 handle = 0; // handle ROWID, 0 for none
        bool isFromMe = false;
        int itemType = 0;
        int associatedType = 0;
        QString service = QStringLiteral("iMessage");
    };

    // With a `vfs`, commits are synced (synchronous=FULL) through it.
    explicit ChatDbFixture(const QString &path, const char *vfs = nullptr) : m_path(path)
    {
        // Parent directories are made first so that opening with SQLITE_OPEN_CREATE works in a
        // fresh temporary directory.
        QDir().mkpath(QFileInfo(path).absolutePath());
        sqlite3_open_v2(
            QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
        exec("PRAGMA journal_mode=WAL");
        // FULL makes each commit sync through the supplied VFS; without one, OFF skips syncing.
        exec(vfs ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
        exec("CREATE TABLE IF NOT EXISTS handle (ROWID INTEGER PRIMARY KEY AUTOINCREMENT UNIQUE, id TEXT NOT "
             "NULL, "
             "country TEXT, service TEXT NOT NULL, uncanonicalized_id TEXT, UNIQUE (id, service))");
        exec("CREATE TABLE IF NOT EXISTS chat (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, guid TEXT UNIQUE NOT "
             "NULL, "
             "style INTEGER, chat_identifier TEXT, service_name TEXT, display_name TEXT)");
        exec(
            "CREATE TABLE IF NOT EXISTS message (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, guid TEXT UNIQUE "
            "NOT "
            "NULL, text TEXT, handle_id INTEGER DEFAULT 0, service TEXT, date INTEGER, is_from_me INTEGER "
            "DEFAULT "
            "0, item_type INTEGER DEFAULT 0, associated_message_type INTEGER DEFAULT 0, attributedBody BLOB, "
            "cache_roomnames TEXT)");
        exec(
            "CREATE TABLE IF NOT EXISTS chat_message_join (chat_id INTEGER REFERENCES chat (ROWID) ON DELETE "
            "CASCADE, message_id INTEGER REFERENCES message (ROWID) ON DELETE CASCADE, message_date INTEGER "
            "DEFAULT 0, PRIMARY KEY (chat_id, message_id))");
        exec("CREATE TABLE IF NOT EXISTS chat_handle_join (chat_id INTEGER REFERENCES chat (ROWID) ON DELETE "
             "CASCADE, handle_id INTEGER REFERENCES handle (ROWID) ON DELETE CASCADE, UNIQUE(chat_id, "
             "handle_id))");
        exec("CREATE INDEX IF NOT EXISTS chat_message_join_idx_message_id_only ON "
             "chat_message_join(message_id)");
        exec("CREATE INDEX IF NOT EXISTS message_idx_handle_id_date ON message(handle_id, date)");
        exec("CREATE INDEX IF NOT EXISTS chat_handle_join_idx_handle_id ON chat_handle_join(handle_id)");
    }
    ~ChatDbFixture() { sqlite3_close(m_db); }
    // Copying is deleted because the destructor closes m_db, and a copy would close it a second
    // time.
    ChatDbFixture(const ChatDbFixture &) = delete;
    ChatDbFixture &operator=(const ChatDbFixture &) = delete;

    sqlite3 *db() const { return m_db; }

    bool exec(const char *sql) const
    {
        // Returns true only on SQLITE_OK; no error message is requested.
        return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    qint64 addHandle(const QString &id, const QString &service = QStringLiteral("iMessage"))
    {
        Statement s(m_db, "INSERT INTO handle (id, service) VALUES (?, ?)");
        s.text(1, id);
        s.text(2, service);
        // Because (id, service) is unique, a duplicate insert fails, and run() then returns the
        // previous ROWID inserted on this connection.
        return s.run();
    }

    qint64 addChat(const QString &guid, const std::optional<QString> &displayName = {})
    {
        Statement s(m_db, "INSERT INTO chat (guid, display_name) VALUES (?, ?)");
        s.text(1, guid);
        s.text(2, displayName);
        return s.run();
    }

    qint64 addMessage(const Message &m, std::initializer_list<qint64> chats = {})
    {
        Statement s(m_db,
            "INSERT INTO message (guid, text, attributedBody, date, handle_id, is_from_me, "
            "item_type, associated_message_type, service) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // A fresh UUID per message satisfies the table's UNIQUE guid.
        s.text(1, QUuid::createUuid().toString());
        s.text(2, m.text);
        if (m.body)
            sqlite3_bind_blob(s.statement, 3, m.body->constData(), int(m.body->size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(s.statement, 4, m.date);
        sqlite3_bind_int64(s.statement, 5, m.handle);
        // The bool is bound as 0 or 1.
        sqlite3_bind_int(s.statement, 6, m.isFromMe);
        sqlite3_bind_int(s.statement, 7, m.itemType);
        sqlite3_bind_int(s.statement, 8, m.associatedType);
        s.text(9, m.service);
        const qint64 id = s.run();
        // Join rows need the new message's ROWID, so they are added after the insert.
        for (qint64 chat : chats)
            join(chat, id);
        return id;
    }

    void join(qint64 chat, qint64 message)
    {
        // message_date is left at its default of 0.
        Statement s(m_db, "INSERT INTO chat_message_join (chat_id, message_id) VALUES (?, ?)");
        sqlite3_bind_int64(s.statement, 1, chat);
        sqlite3_bind_int64(s.statement, 2, message);
        s.run();
    }

    // Shorthand for a plain-text message from one handle, with every other field at its default.
    qint64 text(const QString &text, qint64 handle, std::initializer_list<qint64> chats = {})
    {
        Message m;
        m.text = text;
        m.handle = handle;
        return addMessage(m, chats);
    }

private:
    // Prepares in the constructor and finalizes in the destructor; each instance is stepped once
    // by run().
    struct Statement {
        sqlite3_stmt *statement = nullptr;
        sqlite3 *db;
        Statement(sqlite3 *connection, const char *sql) : db(connection)
        {
            sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
        }
        ~Statement() { sqlite3_finalize(statement); }
        void text(int index, const std::optional<QString> &value)
        {
            if (value)
                sqlite3_bind_text(statement, index, value->toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        qint64 run()
        {
            sqlite3_step(statement);
            // The last insert ROWID is kept per connection, so after a successful step it is the
            // row this statement inserted.
            return sqlite3_last_insert_rowid(db);
        }
    };

    QString m_path;
    sqlite3 *m_db = nullptr;
};
