#include "platform/store/PrefsSchema.h"

#include "platform/store/Sqlite.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cctype>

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

} // namespace

std::string normalizeSql(std::string_view sql) {
    std::string out;
    bool space = false;
    for (char c : sql) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = true;
            continue;
        }
        bool punct = c == '(' || c == ')' || c == ',';
        bool afterPunct = !out.empty() && (out.back() == '(' || out.back() == ')' || out.back() == ',');
        if (space && !out.empty() && !punct && !afterPunct) out += ' ';
        space = false;
        out += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

Result<PrefsInspection> inspectPrefsFile(sqlite3* db) {
    auto checked = quickCheck(db);
    if (!checked || checked->state == State::Foreign) return checked;

    auto stmt = sqlite::prepare(db, "SELECT type, name, sql FROM sqlite_master");
    if (!stmt) return readFailure(db);
    bool sawPrefs = false;
    int rc;
    while ((rc = sqlite3_step(stmt->get())) == SQLITE_ROW) {
        std::string type = columnText(stmt->get(), 0), name = columnText(stmt->get(), 1);
        if (name.rfind("sqlite_", 0) == 0) continue; // SQLite's own bookkeeping
        if (type == "table" && name == "prefs") {
            std::string sql = columnText(stmt->get(), 2);
            if (normalizeSql(sql) != normalizeSql(kPrefsTableSql))
                return PrefsInspection{State::Foreign, fmt::format("has a different schema (prefs is \"{}\")", sql)};
            sawPrefs = true;
        } else {
            return PrefsInspection{State::Foreign, fmt::format("has a different schema (unexpected {} '{}')", type, name)};
        }
    }
    if (rc != SQLITE_DONE) return readFailure(db);
    // Anything but our table was turned away above, so this is ours or a new file.
    return PrefsInspection{sawPrefs ? State::Ours : State::Empty, {}};
}

} // namespace zd
