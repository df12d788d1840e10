// Reads of the Messages database on a generated 1,000,000-message file: new
// rows after the newest seen, and one conversation's last six messages for a
// busy chat, a chat that went quiet long ago, and a handle without a chat.
// "warm" reuses one open connection; "cold" opens a new one for every read, so
// SQLite's own page cache starts empty (the operating system's stays warm).
#include "features/messages/ChatDbFixture.h"
#include "features/messages/MessagesDatabase.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

constexpr int messageCount = 1000000;
constexpr int chatCount = 2000;
constexpr int handleCount = 3000;
const QString busyChat = QStringLiteral("chat-0");
const QString quietChat = QStringLiteral("chat-quiet");
const QString smsHandle = QStringLiteral("+15550001234");

void step(sqlite3_stmt *statement)
{
    sqlite3_step(statement);
    sqlite3_reset(statement);
}

// Every chat gets messages spread over the whole file; the quiet chat only
// three right at its start; the SMS handle has no chat and writes every 500th.
void generate(const QString &path)
{
    ChatDbFixture db(path);
    db.exec("BEGIN");
    for (int h = 0; h < handleCount; ++h)
        db.addHandle(h == 0 ? smsHandle : QStringLiteral("person%1@example.org").arg(h));
    for (int c = 0; c < chatCount; ++c)
        db.addChat(QStringLiteral("chat-%1").arg(c), c % 10 ? std::nullopt : std::optional(QString("Group")));
    const qint64 quiet = db.addChat(quietChat);
    sqlite3_stmt *message = nullptr;
    sqlite3_stmt *join = nullptr;
    sqlite3_prepare_v2(db.db(),
        "INSERT INTO message (guid, text, handle_id, date, is_from_me, service) VALUES (?, ?, ?, ?, ?, "
        "'iMessage')",
        -1, &message, nullptr);
    sqlite3_prepare_v2(
        db.db(), "INSERT INTO chat_message_join (chat_id, message_id) VALUES (?, ?)", -1, &join, nullptr);
    for (qint64 id = 1; id <= messageCount; ++id) {
        const QByteArray guid = QByteArray::number(id);
        sqlite3_bind_text(message, 1, guid.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(message, 2, "a message of an ordinary length", -1, SQLITE_STATIC);
        const bool sms = id % 500 == 0;
        sqlite3_bind_int64(message, 3, sms ? 1 : 2 + id % (handleCount - 1));
        sqlite3_bind_int64(message, 4, 700000000000000000 + id * 1000000000);
        sqlite3_bind_int(message, 5, id % 3 == 0);
        step(message);
        if (sms)
            continue;
        sqlite3_bind_int64(join, 1, id <= 3 ? quiet : 1 + id % chatCount);
        sqlite3_bind_int64(join, 2, id);
        step(join);
    }
    sqlite3_finalize(message);
    sqlite3_finalize(join);
    db.exec("COMMIT");
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

QString databasePath()
{
    static const QString path = [] {
        const QString file = QStringLiteral(VANTO_BENCH_DATA_DIR "/chat-1m.db");
        if (!QFileInfo::exists(file))
            generate(file);
        return file;
    }();
    return path;
}

std::unique_ptr<MessagesDatabase> open()
{
    auto opened = MessagesDatabase::open(databasePath());
    return std::move(std::get<std::unique_ptr<MessagesDatabase>>(opened));
}

void read(const MessagesDatabase &database, int which)
{
    switch (which) {
    case 0:
        benchmark::DoNotOptimize(database.incomingRows(*database.maxRowID() - 40, 20));
        break;
    case 1:
        benchmark::DoNotOptimize(database.threadRows(busyChat, {}, 6));
        break;
    case 2:
        benchmark::DoNotOptimize(database.threadRows(quietChat, {}, 6));
        break;
    default:
        benchmark::DoNotOptimize(database.threadRows(std::nullopt, smsHandle, 6));
    }
}

void warm(benchmark::State &state)
{
    const auto database = open();
    for (auto _ : state)
        read(*database, int(state.range(0)));
}

void cold(benchmark::State &state)
{
    for (auto _ : state)
        read(*open(), int(state.range(0)));
}

void names(benchmark::internal::Benchmark *bench)
{
    bench->ArgName("0new_1busy_2quiet_3handle")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
}

}

BENCHMARK(warm)->Apply(names);
BENCHMARK(cold)->Apply(names);
BENCHMARK_MAIN();
