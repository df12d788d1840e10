#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement, finalized when it goes. A statement that could not
// be prepared steps to its preparing error and reads nothing.
class SqliteStatement {
public:
    SqliteStatement(sqlite3 *connection, const char *sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    void bind(int index, qint64 value);
    void bind(int index, int value);
    void bind(int index, const QString &value);

    // SQLite's answer: SQLITE_ROW while there is a row to read.
    int step();
    bool stepRow();

    qint64 int64(int column) const;
    bool boolean(int column) const;
    std::optional<QString> text(int column) const;
    // Absent for NULL and for an empty blob.
    std::optional<QByteArray> blob(int column) const;

private:
    sqlite3_stmt *m_statement = nullptr;
    int m_prepareResult;
};
