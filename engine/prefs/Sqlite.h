#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace orc::sqlite {

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The connection's last error as "message (code)" for log lines.
std::string ErrorText(sqlite3* db, int resultCode);

// Runs SQL without results; returns the SQLite result code.
int Exec(sqlite3* db, const char* sql);

// Prepares one statement; null with `resultCode` set on failure.
Statement Prepare(sqlite3* db, std::string_view sql, int* resultCode);

// Corrupt pages or a file that is not a database at all, as opposed to a file we merely cannot reach.
inline bool IsDamageCode(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Resets a cached statement on scope exit so it never holds a read lock open.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementReset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* statement_;
};

}  // namespace orc::sqlite
