// The product's store: prefs.sqlite in the data directory. Reads come from a
// write-through cache; each set is its own committed transaction before it returns,
// so a crash of the game at any moment loses nothing that was set.
#pragma once

#include "platform/core/Result.h"
#include "platform/store/Sqlite.h"
#include "platform/store/TablePreferenceStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace zd {

class WalCheckpointer;

class SqlitePreferenceStore final : public TablePreferenceStore {
public:
    /// Opens or creates `dataDir`/prefs.sqlite. A file that is not a usable store is
    /// logged, moved aside and replaced by a fresh one; an error means no store at all.
    static Result<std::unique_ptr<SqlitePreferenceStore>> open(const std::filesystem::path& dataDir);
    ~SqlitePreferenceStore() override;

    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;

    const std::filesystem::path& file() const { return _file; }
    /// Background checkpoints finished so far.
    uint64_t checkpoints() const;

private:
    SqlitePreferenceStore(std::filesystem::path file, sqlite::DbHandle db);
    Result<void> prepareStatements();
    void write(std::string_view key, PrefValue value);
    bool commitWrite(std::string_view key, const PrefValue& value);
    bool commitDelete(std::string_view key);
    void noteWriteResult(bool ok, std::string_view key);
    static int onWalCommit(void* self, sqlite3* db, const char* dbName, int pages);

    std::filesystem::path _file;
    sqlite::DbHandle _db;
    sqlite::StmtHandle _upsert;
    sqlite::StmtHandle _delete;
    std::unique_ptr<WalCheckpointer> _checkpointer;
    int _failedWrites = 0;
};

} // namespace zd
