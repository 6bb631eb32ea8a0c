// Owning handles and the few calls the store makes on SQLite, each turning SQLite's
// status codes into a Result with SQLite's own message.
#pragma once

#include "platform/core/Result.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zd::sqlite {

struct DbCloser {
    void operator()(sqlite3* db) const;
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const;
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using StmtHandle = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

/// Opens (creating when missing) a read-write connection used by one thread at a time.
Result<DbHandle> connect(const std::filesystem::path& file);
Result<StmtHandle> prepare(sqlite3* db, std::string_view sql);
/// Runs statements that return no rows worth reading.
Result<void> exec(sqlite3* db, const char* sql);
/// Runs a statement that returns one text row (most pragmas) and gives that text.
Result<std::string> queryText(sqlite3* db, const char* sql);
/// "disk full" when the last failure on `db` was a full disk (SQLite reports some of
/// those as I/O errors), else `message`.
std::string failureReason(sqlite3* db, const std::string& message);

} // namespace zd::sqlite
