/*
 * Small wrappers over the SQLite C API that turn result codes into log text, run SQL whose rows
 * nobody needs, and hand out prepared statements that finalize themselves.
 */
#include "engine/prefs/Sqlite.h"

namespace orc::sqlite {

std::string ErrorText(sqlite3* db, int resultCode) {
    // Without a connection there is just the general text for the code.
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
    if (text.empty()) {
        text = sqlite3_errstr(resultCode);
    }
    return text + " (code " + std::to_string(resultCode) + ")";
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

Statement Prepare(sqlite3* db, std::string_view sql, int* resultCode) {
    sqlite3_stmt* raw = nullptr;
    *resultCode = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    return Statement(raw);
}

}  // namespace orc::sqlite
