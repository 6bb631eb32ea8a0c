// What a prefs.sqlite file holds: nothing yet, our table, or something else (garbage,
// a damaged file, another schema), which the store moves aside rather than touch.
#pragma once

#include "platform/core/Result.h"

#include <string>

struct sqlite3;

namespace zd {

/// The one table of the store, as created.
inline constexpr const char* kPrefsTableSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
    "value NOT NULL) WITHOUT ROWID";

struct PrefsInspection {
    enum class State { Empty, Ours, Foreign } state = State::Empty;
    /// For Foreign: what is wrong, phrased to follow the file name ("is not a database").
    std::string problem;
};

/// Reads the file's schema and runs a quick integrity check. A file is ours when its
/// prefs table has the key, type and value columns, whatever else it holds. An error means the file
/// could not be read at all (I/O, permissions), which says nothing about its content.
Result<PrefsInspection> inspectPrefsFile(sqlite3* db);

} // namespace zd
