// Raw SQLite access for tests that look at or prepare prefs.sqlite behind the store's back.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zd::test {

class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &_db); }
    ~RawDb() { sqlite3_close(_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void exec(const std::string& sql) {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << sql << ": " << message;
        sqlite3_free(message);
    }
    /// Every row of `sql`, its columns joined by '|'.
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(_db);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                row += (c ? "|" : "") + std::string(text ? text : "NULL");
            }
            out.push_back(row);
        }
        sqlite3_finalize(stmt);
        return out;
    }
    /// Keep the -wal file on close, as a crashed program would.
    void keepWalOnClose() { sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

private:
    sqlite3* _db = nullptr;
};

} // namespace zd::test
