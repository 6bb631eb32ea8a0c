/*
 * Wraps SQLite calls so that failures come back as a Result. Opening and preparing put the raw
 * pointer into its owning handle before the status is checked, so error paths release it too.
 * Error text is read right after the failing call, because a connection keeps only its latest
 * error.
 */
#include "platform/store/Sqlite.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cerrno>

namespace zd::sqlite {

// With close_v2, a connection closed before its statements lingers until the last one is
// finalized.
void DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

Result<DbHandle> connect(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    // The store serialises access itself, so SQLite's own connection mutex is not needed.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK)
        return Error{fmt::format("cannot open {}: {}", file.string(), raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc))};
    return db;
}

Result<StmtHandle> prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    // The length is passed, so `sql` needs no terminating zero; only its first statement is
    // compiled.
    int rc = sqlite3_prepare_v3(db, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    StmtHandle stmt(raw);
    if (rc != SQLITE_OK) return Error{sqlite3_errmsg(db)};
    return stmt;
}

Result<void> exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
    Error error{message ? message : sqlite3_errmsg(db)};
    sqlite3_free(message);
    return error;
}

Result<std::string> queryText(sqlite3* db, const char* sql) {
    auto stmt = prepare(db, sql);
    if (!stmt) return Error{stmt.error()};
    // No row at all counts as a failure too, unlike a NULL column, which gives an empty string.
    if (sqlite3_step(stmt->get()) != SQLITE_ROW) return Error{sqlite3_errmsg(db)};
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt->get(), 0));
    return std::string(text ? text : "");
}

// Looks at the latest error on `db`, so call it before using that connection again.
std::string failureReason(sqlite3* db, const std::string& message) {
    if (db && (sqlite3_errcode(db) == SQLITE_FULL || sqlite3_system_errno(db) == ENOSPC)) return "disk full";
    return message;
}

} // namespace zd::sqlite
