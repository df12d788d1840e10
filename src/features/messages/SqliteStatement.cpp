/*
 * Wraps one sqlite3 prepared statement. The constructor prepares it and keeps the result code,
 * step returns that code when preparing failed, and the destructor finalizes it. Binding and
 * reading columns go straight to the SQLite C API on the held handle.
 */
#include "features/messages/SqliteStatement.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3 *connection, const char *sql)
    : m_prepareResult(sqlite3_prepare_v2(connection, sql, -1, &m_statement, nullptr))
{
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bind(int index, qint64 value)
{
    sqlite3_bind_int64(m_statement, index, value);
}

void SqliteStatement::bind(int index, int value)
{
    sqlite3_bind_int(m_statement, index, value);
}

void SqliteStatement::bind(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, since utf8 is destroyed when this
    // returns.
    sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

int SqliteStatement::step()
{
    if (m_prepareResult != SQLITE_OK || !m_statement)
        return m_prepareResult == SQLITE_OK ? SQLITE_ERROR : m_prepareResult;
    return sqlite3_step(m_statement);
}

bool SqliteStatement::stepRow()
{
    return step() == SQLITE_ROW;
}

qint64 SqliteStatement::int64(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

bool SqliteStatement::boolean(int column) const
{
    return sqlite3_column_int(m_statement, column) != 0;
}

std::optional<QString> SqliteStatement::text(int column) const
{
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    // A NULL column gives a null pointer here, which becomes an absent value.
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

std::optional<QByteArray> SqliteStatement::blob(int column) const
{
    const void *bytes = sqlite3_column_blob(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    // SQLite can return a null pointer for a zero-length blob, so size is checked as well.
    if (!bytes || size <= 0)
        return std::nullopt;
    return QByteArray(static_cast<const char *>(bytes), size);
}
