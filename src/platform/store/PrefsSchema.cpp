#include "platform/store/PrefsSchema.h"

#include "platform/store/Sqlite.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace zd {
namespace {

using State = PrefsInspection::State;

std::string columnText(sqlite3_stmt* stmt, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? text : "";
}

// A failure while reading is either about the content (the file is not ours to use)
// or about reaching it at all (the caller reports that and stops).
Result<PrefsInspection> readFailure(sqlite3* db) {
    int code = sqlite3_errcode(db);
    if (code == SQLITE_NOTADB) return PrefsInspection{State::Foreign, "is not a database"};
    if (code == SQLITE_CORRUPT)
        return PrefsInspection{State::Foreign, fmt::format("is corrupt ({})", sqlite3_errmsg(db))};
    return Error{sqlite3_errmsg(db)};
}

Result<PrefsInspection> quickCheck(sqlite3* db) {
    auto stmt = sqlite::prepare(db, "PRAGMA quick_check");
    if (!stmt) return readFailure(db);
    int rc = sqlite3_step(stmt->get());
    if (rc != SQLITE_ROW) return readFailure(db);
    std::string verdict = columnText(stmt->get(), 0);
    if (verdict == "ok") return PrefsInspection{State::Ours, {}};
    // The report spans lines; the log gets one.
    for (char& c : verdict)
        if (c == '\n') c = ' ';
    return PrefsInspection{State::Foreign, fmt::format("is corrupt ({})", verdict)};
}

// What the store needs of a prefs table: the three columns it writes, with the key
// as the whole primary key so a set replaces the row. How it was spelt, and what
// else the file holds (an index, another table), does not matter. Empty when the
// table will do, else what is wrong with it.
Result<std::string> prefsTableProblem(sqlite3* db) {
    auto failed = [db]() -> Result<std::string> {
        auto f = readFailure(db);
        if (!f) return Error{f.error()};
        return f->problem;
    };
    auto stmt = sqlite::prepare(db, "SELECT name, pk FROM pragma_table_info('prefs')");
    if (!stmt) return failed();
    std::vector<std::pair<std::string, int>> columns;
    int rc;
    while ((rc = sqlite3_step(stmt->get())) == SQLITE_ROW)
        columns.emplace_back(columnText(stmt->get(), 0), sqlite3_column_int(stmt->get(), 1));
    if (rc != SQLITE_DONE) return failed();
    auto has = [&](std::string_view name, bool key) {
        return std::any_of(columns.begin(), columns.end(), [&](const auto& c) {
            return sqlite3_stricmp(c.first.c_str(), std::string(name).c_str()) == 0 && (c.second == 1) == key;
        });
    };
    const int keyColumns = int(std::count_if(columns.begin(), columns.end(), [](const auto& c) { return c.second > 0; }));
    if (has("key", true) && keyColumns == 1 && has("type", false) && has("value", false)) return std::string();
    std::string names;
    for (const auto& c : columns) names += (names.empty() ? "" : ", ") + c.first + (c.second ? " (key)" : "");
    return fmt::format("has a different schema (prefs has the columns {})", names);
}

} // namespace

Result<PrefsInspection> inspectPrefsFile(sqlite3* db) {
    auto checked = quickCheck(db);
    if (!checked || checked->state == State::Foreign) return checked;

    auto stmt = sqlite::prepare(db, "SELECT type, name FROM sqlite_master");
    if (!stmt) return readFailure(db);
    bool sawPrefs = false, sawOther = false;
    std::string other;
    int rc;
    while ((rc = sqlite3_step(stmt->get())) == SQLITE_ROW) {
        std::string type = columnText(stmt->get(), 0), name = columnText(stmt->get(), 1);
        if (name.rfind("sqlite_", 0) == 0) continue; // SQLite's own bookkeeping
        if (type == "table" && name == "prefs") {
            sawPrefs = true;
        } else if (!sawOther) {
            sawOther = true;
            other = fmt::format("{} '{}'", type, name);
        }
    }
    if (rc != SQLITE_DONE) return readFailure(db);
    if (sawPrefs) {
        auto problem = prefsTableProblem(db);
        if (!problem) return Error{problem.error()};
        if (!problem->empty()) return PrefsInspection{State::Foreign, *problem};
        return PrefsInspection{State::Ours, {}};
    }
    // Without our table the file is someone else's database: not ours to add to.
    if (sawOther) return PrefsInspection{State::Foreign, fmt::format("has a different schema (unexpected {})", other)};
    return PrefsInspection{State::Empty, {}};
}

} // namespace zd
