#include "platform/store/SqlitePreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/store/WalCheckpointer.h"

#include <sqlite3.h>

namespace zd {
namespace {

// SQLite reads a null pointer as SQL NULL, which the schema refuses; an empty view may have one.
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", int(text.size()), SQLITE_STATIC);
}

void bindValue(sqlite3_stmt* stmt, int index, const PrefValue& value) {
    if (auto* i = std::get_if<int>(&value))
        sqlite3_bind_int(stmt, index, *i);
    else if (auto* f = std::get_if<float>(&value))
        sqlite3_bind_double(stmt, index, double(*f));
    else
        bindText(stmt, index, std::get<std::string>(value));
}

} // namespace

Result<std::unique_ptr<SqlitePreferenceStore>> SqlitePreferenceStore::open(const std::filesystem::path& dataDir) {
    std::filesystem::path file = dataDir / "prefs.sqlite";
    auto db = openPrefsDatabase(file);
    if (!db) return Error{db.error()};
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(file, std::move(*db)));
    if (auto r = loadPrefs(store->_db.get(), store->_table, file); !r)
        return Error{fmt::format("prefs: cannot read {}: {}", file.string(), sqlite::failureReason(store->_db.get(), r.error()))};
    if (auto r = store->prepareStatements(); !r)
        return Error{fmt::format("prefs: cannot prepare statements on {}: {}", file.string(),
                                 sqlite::failureReason(store->_db.get(), r.error()))};
    auto checkpointer = WalCheckpointer::start(file, store->_mutex);
    if (!checkpointer) return Error{checkpointer.error()};
    store->_checkpointer = std::move(*checkpointer);

    // Checkpoints are ours to run, away from the writer; SQLite's own would run inside a commit.
    sqlite3* raw = store->_db.get();
    sqlite3_wal_autocheckpoint(raw, 0);
    sqlite3_wal_hook(raw, &SqlitePreferenceStore::onWalCommit, store.get());
    // A log left by a crash may be long: fold it in now rather than at the next threshold.
    store->_checkpointer->request();
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, sqlite::DbHandle db)
    : _file(std::move(file)), _db(std::move(db)) {}

// The checkpointer goes first (members die in reverse order), while the main connection is idle.
SqlitePreferenceStore::~SqlitePreferenceStore() {
    std::lock_guard lock(_mutex);
    if (_unsaved.empty() || flushUnsaved()) return;
    log::error("prefs: {} still refuses writes; {} changed values of this run are lost", _file.string(), _unsaved.size());
}

Result<void> SqlitePreferenceStore::prepareStatements() {
    auto upsert = sqlite::prepare(_db.get(), "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    if (!upsert) return Error{upsert.error()};
    auto erase = sqlite::prepare(_db.get(), "DELETE FROM prefs WHERE key = ?1");
    if (!erase) return Error{erase.error()};
    _upsert = std::move(*upsert);
    _delete = std::move(*erase);
    return {};
}

uint64_t SqlitePreferenceStore::checkpoints() const { return _checkpointer->completed(); }

void SqlitePreferenceStore::setInt(std::string_view key, int value) { save(key, PrefValue(value)); }

void SqlitePreferenceStore::setFloat(std::string_view key, float value) {
    if (storable(key, value)) save(key, PrefValue(value));
}

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
    save(key, PrefValue(std::string(value)));
}

void SqlitePreferenceStore::deleteKey(std::string_view key) { save(key, std::nullopt); }

bool SqlitePreferenceStore::allSaved() const {
    std::lock_guard lock(_mutex);
    return _unsaved.empty();
}

bool SqlitePreferenceStore::retrySaving() {
    std::lock_guard lock(_mutex);
    if (_unsaved.empty()) return true;
    const bool ok = flushUnsaved();
    noteWriteResult(ok, _unsaved.empty() ? std::string_view() : std::string_view(_unsaved.begin()->first));
    return ok;
}

// The cache takes the value even when the disk refused it: the game plays on from
// memory, and the value is written when the disk takes writes again.
void SqlitePreferenceStore::save(std::string_view key, std::optional<PrefValue> value) {
    std::lock_guard lock(_mutex);
    // Older values first, so the disk never holds a newer write beside an older loss.
    bool ok = _unsaved.empty() || flushUnsaved();
    ok = commitOne(key, value) && ok;
    if (ok) {
        auto it = _unsaved.find(key);
        if (it != _unsaved.end()) _unsaved.erase(it);
    } else {
        _unsaved.insert_or_assign(std::string(key), value);
    }
    noteWriteResult(ok, key);
    if (_checkpointer->catchUpWanted()) _checkpointer->catchUp(_db.get());
    if (value)
        _table.set(key, std::move(*value));
    else
        _table.erase(key);
}

bool SqlitePreferenceStore::commitOne(std::string_view key, const std::optional<PrefValue>& value) {
    return value ? commitWrite(key, *value) : commitDelete(key);
}

bool SqlitePreferenceStore::flushUnsaved() {
    if (!sqlite::exec(_db.get(), "BEGIN IMMEDIATE")) return false;
    for (const auto& [key, value] : _unsaved)
        if (!commitOne(key, value)) {
            (void)sqlite::exec(_db.get(), "ROLLBACK");
            return false;
        }
    if (!sqlite::exec(_db.get(), "COMMIT")) {
        (void)sqlite::exec(_db.get(), "ROLLBACK");
        return false;
    }
    _unsaved.clear();
    return true;
}

bool SqlitePreferenceStore::commitWrite(std::string_view key, const PrefValue& value) {
    sqlite3_stmt* stmt = _upsert.get();
    bindText(stmt, 1, key);
    bindText(stmt, 2, prefTypeName(value));
    bindValue(stmt, 3, value);
    bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    return ok;
}

bool SqlitePreferenceStore::commitDelete(std::string_view key) {
    sqlite3_stmt* stmt = _delete.get();
    bindText(stmt, 1, key);
    bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    return ok;
}

// One error line when writes start failing (a full disk fails every write), one line when they recover.
void SqlitePreferenceStore::noteWriteResult(bool ok, std::string_view key) {
    if (ok) {
        if (_failedWrites > 0)
            log::info("prefs: writes to {} work again after {} failed tries; everything is saved", _file.string(),
                      _failedWrites);
        _failedWrites = 0;
        return;
    }
    if (_failedWrites++ == 0)
        log::error("prefs: cannot save '{}' to {}: {}; the game keeps its values in memory and keeps trying", key,
                   _file.string(), sqlite3_errmsg(_db.get()));
}

int SqlitePreferenceStore::onWalCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<SqlitePreferenceStore*>(self)->_checkpointer->noteCommit(pages);
    return SQLITE_OK;
}

} // namespace zd
