// A prefs.sqlite the store cannot use is reported in one line, moved aside byte for
// byte with its companions, and a fresh store takes its place; a place it cannot write
// is an error from open, not a crash later.
#include "SqliteFixture.h"
#include "TempDir.h"

#include "platform/core/Log.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <functional>
#include <random>

namespace zd {
namespace {

namespace fs = std::filesystem;

// Puts a prepared prefs.sqlite into a fresh directory, opens the store on it, and judges the
// result by the log, the directory listing and the values found after reopening. One table lists
// files that must be moved aside and replaced, the other lists files that differ from the store's
// own layout but must be used in place. Both feed parameterized tests, so a new case is a new
// table row. The single tests at the end cover an empty file, two bad files in quick succession
// and places where no store can be created.
struct BadFile {
    const char* name;
    // Called with a path where nothing exists yet. It must have closed its own connection on
    // return, because the test then reads the file's bytes and opens the store on it.
    std::function<void(const fs::path& file)> make;
    // A fragment that must appear in the single error line.
    const char* complaint;
};

std::string junk(size_t size) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(rng());
    return bytes;
}

// Builds a well-formed prefs table and then overwrites one page in the middle of the file, so the
// damage lies behind a valid header and schema.
void makeStoreWithDamagedPage(const fs::path& file) {
    {
        test::RawDb db(file);
        db.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN "
                "('int','float','string')), value NOT NULL) WITHOUT ROWID");
        // 2000 rows with a 100-character value each make over 200,000 bytes, roughly 50 pages of
        // 4096, so the page damaged below exists and is in use.
        db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                "INSERT INTO prefs SELECT 'key' || i, 'string', printf('%.100c', 'v') FROM n");
    }
    std::string bytes = test::readBytes(file);
    // With 4096-byte pages this replaces bytes 12288 to 16383, the fourth page. The first page
    // holds the header and the schema and stays whole, so the file still passes for a database
    // with the right table.
    bytes.replace(3 * 4096, 4096, junk(4096));
    test::writeBytes(file, bytes);
}

// The names become test names, so they must be unique and made of letters, digits or underscores.
const BadFile kBadFiles[] = {
    {"GarbageBytes", [](const fs::path& f) { test::writeBytes(f, junk(3000)); }, "is not a database"},
    {"ShortText", [](const fs::path& f) { test::writeBytes(f, "money=5000\n"); }, "is not a database"},
    {"PrefsWithOtherColumns",
     [](const fs::path& f) {
         test::RawDb db(f);
         db.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES ('money', '9')");
     },
     "has a different schema"},
    {"OtherTable",
     [](const fs::path& f) { test::RawDb(f).exec("CREATE TABLE settings (name TEXT, value)"); },
     "has a different schema (unexpected table 'settings')"},
    {"OtherSchemaWithItsWal",
     [](const fs::path& f) {
         test::RawDb db(f);
         db.exec("PRAGMA journal_mode=WAL; CREATE TABLE saves (slot INTEGER, data BLOB); INSERT INTO saves VALUES (1, x'00')");
         // Must come before the connection closes at the end of this function. Otherwise closing
         // would copy the log into the database and delete it, and no companion file would be left
         // to check.
         db.keepWalOnClose();
     },
     "has a different schema"},
    {"DamagedPage", makeStoreWithDamagedPage, "is corrupt"},
};

// The moved-aside database files, without their -wal/-shm companions.
std::vector<fs::path> asideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // Companions share the prefix of the file they belong to, so without this check one moved
        // database could count as several.
        bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("prefs.sqlite.corrupt-") && !companion) found.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

class StoreRecoveryTest : public ::testing::TestWithParam<BadFile> {
protected:
    fs::path file() const { return dir.path() / "prefs.sqlite"; }

    test::TempDir dir;
};

TEST_P(StoreRecoveryTest, BadFileIsReportedMovedAsideAndReplaced) {
    GetParam().make(file());
    // Everything is read before the store opens, since opening moves these files away and puts new
    // ones under the same names.
    const std::string oldBytes = test::readBytes(file());
    const fs::path oldWal = dir.path() / "prefs.sqlite-wal";
    const bool hadWal = fs::exists(oldWal);
    const std::string oldWalBytes = hadWal ? test::readBytes(oldWal) : "";

    LogCapture log;
    auto store = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(store) << store.error();

    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    const std::string line = log.lines().front().text;
    EXPECT_NE(line.find(file().string()), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().complaint), std::string::npos) << line;
    // The complaint has to stay on one line, even when it carries a path and SQLite's own message.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;

    auto aside = asideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(line.find(aside.front().string()), std::string::npos) << line;
    EXPECT_EQ(test::readBytes(aside.front()), oldBytes);
    // Of the cases above, only OtherSchemaWithItsWal leaves a log behind.
    if (hadWal) {
        fs::path asideWal = aside.front();
        // SQLite finds a log by the database's full name plus "-wal", so the suffix is appended to
        // the new name; under any other name the moved pair would no longer belong together.
        asideWal += "-wal";
        ASSERT_TRUE(fs::exists(asideWal));
        EXPECT_EQ(test::readBytes(asideWal), oldWalBytes);
    }

    // The fresh store has none of the old content and keeps what is written to it.
    EXPECT_FALSE((*store)->hasKey("money"));
    // "money" comes from the PrefsWithOtherColumns case and "key1" from DamagedPage, so these two
    // checks show that old rows are not carried over.
    EXPECT_FALSE((*store)->hasKey("key1"));
    (*store)->setInt("money", 5000);
    // The arrow reaches the owning pointer inside the result, so this closes the store; (*store)->
    // reaches the store itself.
    store->reset();
    log.clear();
    auto reopened = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(reopened) << reopened.error();
    EXPECT_EQ((*reopened)->getInt("money"), 5000);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    // The second open must accept the replacement: an unchanged count means nothing more was moved
    // aside.
    EXPECT_EQ(asideFiles(dir.path()).size(), aside.size());
}

INSTANTIATE_TEST_SUITE_P(, StoreRecoveryTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A file laid out differently from the store's own that must still be opened in place.
struct KeptFile {
    const char* name;
    const char* sql; ///< run on an empty file; leaves a prefs table holding money = 9
};

// Each table has key, type and value in that order, because the test adds its row with a
// positional INSERT.
const KeptFile kKeptFiles[] = {
    {"ExtraIndex",
     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
     "value NOT NULL) WITHOUT ROWID; CREATE INDEX prefs_by_type ON prefs (type)"},
    {"ExtraTable",
     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
     "value NOT NULL) WITHOUT ROWID; CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')"},
    {"OtherSpellingWithRowid", "create table \"prefs\" (\"key\" text primary key, \"type\" text, value)"},
    {"ExtraView",
     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID; "
     "CREATE VIEW money AS SELECT value FROM prefs WHERE key = 'money'"},
};

class StoreKeepsTest : public ::testing::TestWithParam<KeptFile> {
protected:
    fs::path file() const { return dir.path() / "prefs.sqlite"; }
    test::TempDir dir;
};

// A save with something beside our table is still the player's save: nothing moves aside.
TEST_P(StoreKeepsTest, FileWhosePrefsTableFitsIsUsedAsItIs) {
    {
        // The inner scope closes this connection before the store opens the file.
        test::RawDb db(file());
        db.exec(GetParam().sql);
        db.exec("INSERT INTO prefs VALUES ('money', 'int', 9)");
    }
    LogCapture log;
    auto store = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(store) << store.error();
    EXPECT_EQ((*store)->getInt("money"), 9);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u) << (log.lines().empty() ? "" : log.lines().front().text);
    EXPECT_TRUE(asideFiles(dir.path()).empty());
    (*store)->setInt("money", 10);
    store->reset();
    auto reopened = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(reopened) << reopened.error();
    EXPECT_EQ((*reopened)->getInt("money"), 10);
}

INSTANTIATE_TEST_SUITE_P(, StoreKeepsTest, ::testing::ValuesIn(kKeptFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreRecovery, AZeroByteFileIsReplacedWithALineSayingSo) {
    test::TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    // SQLite takes a zero-byte file for a new, empty database and opens it without complaint, so
    // the line expected below has to come from the store itself.
    test::writeBytes(file, "");
    LogCapture log;
    auto store = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(store) << store.error();
    ASSERT_EQ(log.count(LogLevel::Warning), 1u);
    const std::string line = log.lines().front().text;
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find("empty"), std::string::npos) << line;
    (*store)->setInt("money", 5000);
    store->reset();
    auto reopened = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(reopened) << reopened.error();
    EXPECT_EQ((*reopened)->getInt("money"), 5000);
}

TEST(StoreRecovery, SecondBadFileInTheSameSecondGetsItsOwnName) {
    test::TempDir dir;
    LogCapture log;
    for (const char* text : {"first junk", "second junk"}) {
        test::writeBytes(dir.path() / "prefs.sqlite", text);
        // The opened store is a temporary and is closed at the end of this statement, so the next
        // round overwrites a file that is no longer in use.
        ASSERT_TRUE(SqlitePreferenceStore::open(dir.path()));
    }
    std::vector<std::string> contents;
    for (const auto& aside : asideFiles(dir.path())) contents.push_back(test::readBytes(aside));
    std::sort(contents.begin(), contents.end());
    // Both texts must still be there. If the second file had taken the first one's name, only one
    // would be left.
    EXPECT_EQ(contents, (std::vector<std::string>{"first junk", "second junk"}));
}

TEST(StoreRecovery, UnwritableDataDirIsAnErrorFromOpen) {
    test::TempDir dir;
    test::writeBytes(dir.path() / "plain-file", "x");
    // Running as root ignores permission bits, so use places no one can create files in.
    for (fs::path place : {dir.path() / "plain-file" / "data", fs::path("/proc/zantor-drive")}) {
        // The first place lies beneath a regular file and the second in /proc, so creating a
        // directory fails in both whatever the user's rights.
        auto store = SqlitePreferenceStore::open(place);
        ASSERT_FALSE(store) << place;
        EXPECT_NE(store.error().find(place.string()), std::string::npos) << store.error();
    }
}

} // namespace
} // namespace zd
