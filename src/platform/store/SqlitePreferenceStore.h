// The product's store: prefs.sqlite in the data directory. Reads come from a
// write-through cache; each set is its own committed transaction before it returns,
// so a crash of the game at any moment loses nothing that was set. When the disk
// refuses a write, the value stays in the cache and is written on the next try.
#pragma once

#include "platform/core/Result.h"
#include "platform/store/Sqlite.h"
#include "platform/store/TablePreferenceStore.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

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
    bool allSaved() const override;
    bool retrySaving() override;

    const std::filesystem::path& file() const { return _file; }
    /// Background checkpoints finished so far.
    uint64_t checkpoints() const;

private:
    SqlitePreferenceStore(std::filesystem::path file, sqlite::DbHandle db);
    Result<void> prepareStatements();
    /// Writes (a value) or deletes (none) one key, first retrying what is still unsaved.
    void save(std::string_view key, std::optional<PrefValue> value);
    bool commitWrite(std::string_view key, const PrefValue& value);
    bool commitDelete(std::string_view key);
    bool commitOne(std::string_view key, const std::optional<PrefValue>& value);
    /// Writes every unsaved key in one transaction; true when none is left. Caller holds the mutex.
    bool flushUnsaved();
    void noteWriteResult(bool ok, std::string_view key);
    static int onWalCommit(void* self, sqlite3* db, const char* dbName, int pages);

    std::filesystem::path _file;
    sqlite::DbHandle _db;
    sqlite::StmtHandle _upsert;
    sqlite::StmtHandle _delete;
    std::unique_ptr<WalCheckpointer> _checkpointer;
    int _failedWrites = 0;
    /// Keys whose newest value (none: deleted) is only in memory, because the disk refused it.
    std::map<std::string, std::optional<PrefValue>, std::less<>> _unsaved;
};

} // namespace zd
