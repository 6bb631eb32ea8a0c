// Opening prefs.sqlite: a file that is not ours is reported and moved aside (never
// written over), then the connection is set up for the store: WAL, synchronous=NORMAL.
#pragma once

#include "platform/core/Result.h"
#include "platform/store/PrefTable.h"
#include "platform/store/Sqlite.h"

#include <filesystem>

namespace zd {

/// A connection to `file` with the prefs table in place.
Result<sqlite::DbHandle> openPrefsDatabase(const std::filesystem::path& file);

/// Reads every row into `table`; rows whose value does not fit their type are skipped
/// with a warning.
Result<void> loadPrefs(sqlite3* db, PrefTable& table, const std::filesystem::path& file);

/// Renames `file` and its -wal/-shm/-journal to `<file>.corrupt-<UTC time>`; gives the new name.
Result<std::filesystem::path> movePrefsAside(const std::filesystem::path& file);

} // namespace zd
