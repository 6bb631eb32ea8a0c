/*
 * Opens the preferences file, replaces one that is not ours, and loads its rows into a PrefTable.
 * openPrefsDatabase() connects, inspects the file before changing its settings, moves a Foreign
 * one aside, then configures the connection and creates the table if the store is Empty.
 * loadPrefs() runs after that on the open handle. Failures come back as errors, while single rows
 * that do not fit their type are skipped and counted.
 */
#include "platform/store/PrefsDatabase.h"

#include "platform/core/Log.h"
#include "platform/store/PrefsSchema.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <system_error>

namespace zd {
namespace {

namespace fs = std::filesystem;
using State = PrefsInspection::State;

// A stale -wal beside a new file would be replayed into it, so the companions move too.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Appends to the file name itself; operator/ would make the suffix a new path component.
fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += std::string(suffix);
    return p;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

Result<void> configure(sqlite3* db) {
    auto mode = sqlite::queryText(db, "PRAGMA journal_mode=WAL");
    if (!mode) return Error{mode.error()};
    // SQLite answers with the mode now in force, so a refused switch shows up as another name
    // rather than as an error.
    if (*mode != "wal") return Error{fmt::format("cannot use a WAL journal (journal mode is '{}')", *mode)};
    if (auto r = sqlite::exec(db, "PRAGMA synchronous=NORMAL"); !r) return r;
    // Only another process could hold the write lock; wait a little for it rather than drop a write.
    sqlite3_busy_timeout(db, 250);
    return {};
}

// Converts a row's value by its declared type; nullopt when it does not fit.
std::optional<PrefValue> readValue(sqlite3_stmt* stmt, std::string_view type) {
    int storage = sqlite3_column_type(stmt, 2);
    if (type == "int" && storage == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        // An integer outside int's range falls through to nullopt instead of being cut: 3000000000
        // is skipped.
        if (v >= INT_MIN && v <= INT_MAX) return PrefValue(int(v));
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        // Whole numbers may be held as integers, so 2 stored for a float loads as 2.0.
        return PrefValue(float(sqlite3_column_double(stmt, 2)));
    } else if (type == "string" && storage == SQLITE_TEXT) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        // The byte count is asked for after the text, as SQLite advises, and keeps any zero bytes
        // inside the string.
        return PrefValue(std::string(text, size_t(sqlite3_column_bytes(stmt, 2))));
    }
    return std::nullopt;
}

} // namespace

// Renames the file and its companions under one new name and returns that name. If a companion
// cannot be moved the call fails with the main file already renamed, so the caller must not go on
// to open a fresh store.
Result<fs::path> movePrefsAside(const fs::path& file) {
    const fs::path base = withSuffix(file, ".corrupt-" + utcStamp());
    fs::path aside = base;
    // Two moves within the same second would get the same stamp, so a taken name is followed by
    // -2, then -3. A leftover -wal also counts as taken, or the rename below would overwrite it.
    for (int n = 2; fs::exists(aside) || fs::exists(withSuffix(aside, "-wal")); ++n)
        aside = withSuffix(base, "-" + std::to_string(n));
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) return Error{fmt::format("cannot rename it to {}: {}", aside.string(), ec.message())};
    for (const char* suffix : kCompanions) {
        fs::path from = withSuffix(file, suffix);
        if (!fs::exists(from)) continue;
        fs::rename(from, withSuffix(aside, suffix), ec);
        if (ec) return Error{fmt::format("cannot move {} aside: {}", from.string(), ec.message())};
    }
    return aside;
}

Result<sqlite::DbHandle> openPrefsDatabase(const fs::path& file) {
    // An empty file holds nothing to keep (a crash while it was first created, a copy that failed).
    std::error_code sizeError;
    if (fs::is_regular_file(file, sizeError) && fs::file_size(file, sizeError) == 0 && !sizeError)
        log::warning("prefs: {} is empty (0 bytes); starting a fresh store in its place", file.string());
    auto connected = sqlite::connect(file);
    if (!connected) return Error{"prefs: " + connected.error()};
    sqlite::DbHandle db = std::move(*connected);
    // While we look, closing must not fold a stranger's WAL into its file.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto seen = inspectPrefsFile(db.get());
    // A full disk can stop even a read, and then the file's contents are not to blame; the message
    // says "open" for that case and "read" for others.
    if (!seen) {
        const std::string why = sqlite::failureReason(db.get(), seen.error());
        return Error{fmt::format("prefs: cannot {} {}: {}", why == "disk full" ? "open" : "read", file.string(), why)};
    }
    if (seen->state == State::Foreign) {
        // The connection must be closed before the rename, or SQLite would still hold the old
        // files open while the new store is made.
        db.reset();
        auto aside = movePrefsAside(file);
        if (!aside)
            return Error{fmt::format("prefs: {} {}, and {}", file.string(), seen->problem, aside.error())};
        log::error("prefs: {} {}; moved it to {} and started a fresh store", file.string(), seen->problem,
                   aside->string());
        auto fresh = sqlite::connect(file);
        if (!fresh) return Error{"prefs: " + fresh.error()};
        db = std::move(*fresh);
        // From here on the new file is treated like any Empty one, so the table is created below.
        seen = PrefsInspection{State::Empty, {}};
    }
    // Back to normal: the file is ours now, and closing may fold the WAL into it again.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    if (auto r = configure(db.get()); !r)
        return Error{fmt::format("prefs: cannot set up {}: {}", file.string(), sqlite::failureReason(db.get(), r.error()))};
    // Any other state that gets this far keeps its table as it is.
    if (seen->state == State::Empty) {
        if (auto r = sqlite::exec(db.get(), kPrefsTableSql); !r)
            return Error{fmt::format("prefs: cannot create the table in {}: {}", file.string(),
                                     sqlite::failureReason(db.get(), r.error()))};
    }
    return db;
}

// Copies every row that fits into the table, adding to what it already holds. On an error the rows
// read so far stay there, so a caller should not use the table after a failure.
Result<void> loadPrefs(sqlite3* db, PrefTable& table, const fs::path& file) {
    auto stmt = sqlite::prepare(db, "SELECT key, type, value FROM prefs");
    if (!stmt) return Error{stmt.error()};
    int skipped = 0, rc;
    while ((rc = sqlite3_step(stmt->get())) == SQLITE_ROW) {
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(stmt->get(), 0));
        // A NULL key has no text and a length of 0, so it becomes the empty key. The view is valid
        // only until the next step, and table.set() copies it before then.
        std::string_view keyView(key ? key : "", size_t(sqlite3_column_bytes(stmt->get(), 0)));
        auto type = reinterpret_cast<const char*>(sqlite3_column_text(stmt->get(), 1));
        auto value = readValue(stmt->get(), type ? type : "");
        if (value)
            table.set(keyView, std::move(*value));
        else
            ++skipped;
    }
    // The loop ends on errors as well as at the last row; only SQLITE_DONE means all rows were
    // read.
    if (rc != SQLITE_DONE) return Error{sqlite3_errmsg(db)};
    if (skipped > 0) log::warning("prefs: {}: ignored {} rows whose value does not match their type", file.string(), skipped);
    return {};
}

} // namespace zd
