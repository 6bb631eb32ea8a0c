// What the SQLite store leaves on disk and when: the exact schema, a committed row
// for every set, checkpoints off the writer's thread, and rows it cannot read.
#include "Eventually.h"
#include "SqliteFixture.h"
#include "TempDir.h"

#include "platform/core/Log.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/WalCheckpointer.h"

#include <algorithm>
#include <chrono>
#include <regex>
#include <thread>

namespace zd {
namespace {

namespace fs = std::filesystem;

// Drives a store in a temporary directory through writes, pauses and closes, then judges it by
// what a second, raw SQLite connection or the file sizes show. The fixture's open() can be called
// again on the same directory, which is how the tests check that values survive a close.
// Checkpoints run on another thread, so their effects are polled for with eventually() instead of
// being expected at once.
std::string collapseSpaces(const std::string& sql) { return std::regex_replace(sql, std::regex("\\s+"), " "); }

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePreferenceStore> open() {
        // A failed open is recorded without ending the test and gives null, so callers that go on
        // to use the store assert the pointer first.
        auto opened = SqlitePreferenceStore::open(dir.path());
        EXPECT_TRUE(opened) << opened.error();
        return opened ? std::move(*opened) : nullptr;
    }
    fs::path file() const { return dir.path() / "prefs.sqlite"; }

    test::TempDir dir;
};

TEST_F(SqlitePreferenceStoreTest, FileHoldsExactlyThePrefsTableInWalMode) {
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->file(), file());
    store->setInt("a", 1);
    store->setFloat("b", 0.5f);
    store->setString("c", "x");
    store.reset();

    test::RawDb db(file());
    auto schema = db.rows("SELECT type, name, sql FROM sqlite_master");
    // The primary key of a WITHOUT ROWID table gets no schema row for an index, so one table means
    // exactly one row.
    ASSERT_EQ(schema.size(), 1u);
    // SQLite keeps the CREATE text as it was written. Collapsing whitespace on both sides lets
    // line breaks and indentation differ, while any other change to the statement fails.
    EXPECT_EQ(collapseSpaces(schema[0]),
              collapseSpaces("table|prefs|CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,\n"
                             "                    type TEXT NOT NULL CHECK (type IN ('int','float','string')),\n"
                             "                    value NOT NULL) WITHOUT ROWID"));
    EXPECT_EQ(db.rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(db.rows("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"a|int|integer|1", "b|float|real|0.5", "c|string|text|x"}));
}

TEST_F(SqlitePreferenceStoreTest, EachSetAndDeleteIsCommittedWhenItReturns) {
    auto store = open();
    ASSERT_TRUE(store);
    // This connection stays open across the writes. Each query finishes its statement and so ends
    // its read, which lets the next one see the latest commit.
    test::RawDb reader(file());

    store->setInt("money", 5000);
    EXPECT_EQ(reader.rows("SELECT value FROM prefs WHERE key = 'money'"), std::vector<std::string>{"5000"});
    store->setInt("money", 4200);
    EXPECT_EQ(reader.rows("SELECT value FROM prefs WHERE key = 'money'"), std::vector<std::string>{"4200"});
    store->deleteKey("money");
    EXPECT_TRUE(reader.rows("SELECT value FROM prefs WHERE key = 'money'").empty());
}

using test::eventually;

TEST_F(SqlitePreferenceStoreTest, CheckpointsRunInTheBackgroundAndCloseEmptiesTheLog) {
    auto store = open();
    ASSERT_TRUE(store);
    const uint64_t before = store->checkpoints();
    // The keys wrap at 50, so this rewrites a few rows many times: the log grows while the table
    // stays small.
    for (int i = 0; i < 3 * WalCheckpointer::kCheckpointPages; ++i) store->setInt("k" + std::to_string(i % 50), i);
    EXPECT_TRUE(eventually([&] { return store->checkpoints() > before; }));

    store.reset();
    fs::path wal = dir.path() / "prefs.sqlite-wal";
    // Closing the last connection normally deletes the log; a file left behind with no bytes in it
    // is accepted too.
    EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0);
    auto reopened = open();
    ASSERT_TRUE(reopened);
    // The last write has i = 3 * kCheckpointPages - 1 and lands on k49 only while kCheckpointPages
    // is a multiple of 50. Changing either number changes the key to look up.
    EXPECT_EQ(reopened->getInt("k49"), 3 * WalCheckpointer::kCheckpointPages - 1);
}

// The log starting over costs an fsync; it must happen in a pause, not in the game's next write.
TEST_F(SqlitePreferenceStoreTest, AfterAPauseTheLogStartsOverWithoutAWrite) {
    auto store = open();
    ASSERT_TRUE(store);
    for (int i = 0; i < 2 * WalCheckpointer::kCheckpointPages; ++i) store->setInt("k" + std::to_string(i % 50), i);
    test::RawDb db(file());
    // "busy|frames in the log|frames copied"; a restarted log holds a frame or two.
    auto logFrames = [&] {
        auto rows = db.rows("PRAGMA wal_checkpoint(PASSIVE)");
        // A row such as "0|7|7" is cut after its first bar to "7|7", and stoi stops at the next
        // bar, giving 7 frames.
        return rows.empty() ? -1 : std::stoi(rows[0].substr(rows[0].find('|') + 1));
    };
    EXPECT_TRUE(eventually([&] { return logFrames() < 10; })) << "log still " << logFrames() << " frames";
    store->setInt("after", 1);
    EXPECT_EQ(db.rows("SELECT value FROM prefs WHERE key = 'after'"), std::vector<std::string>{"1"});
}

// Writes that never pause used to grow the log by a page each, without end, and the
// file kept that size until the game quit.
TEST_F(SqlitePreferenceStoreTest, BackToBackWritesKeepTheLogShortAndItIsCutOnceTheyStop) {
    auto store = open();
    ASSERT_TRUE(store);
    const fs::path wal = dir.path() / "prefs.sqlite-wal";
    auto walBytes = [&] {
        std::error_code ec;
        auto n = fs::file_size(wal, ec);
        // The log may not exist at the moment it is measured; that counts as zero bytes instead of
        // throwing.
        return ec ? 0 : n;
    };
    std::uintmax_t largest = 0;
    const int writes = 4 * WalCheckpointer::kHardPages;
    for (int i = 0; i < writes; ++i) {
        store->setInt("k" + std::to_string(i % 200), i);
        // The size is sampled on every 25th write, so the peak is approximate; the 16 MiB limit
        // below leaves room for that.
        if (i % 25 == 0) largest = std::max(largest, walBytes());
    }
    EXPECT_LT(largest, 16u << 20);
    EXPECT_TRUE(eventually([&] { return walBytes() <= 64 * 1024; })) << "log file still " << walBytes() << " bytes";
    store.reset();
    auto reopened = open();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->getInt("k199"), writes - 1);
}

TEST_F(SqlitePreferenceStoreTest, RowsWhoseValueDoesNotFitTheirTypeAreSkippedWithAWarning) {
    // Opening and closing once lets the store create its table, which the raw INSERT below relies
    // on.
    open().reset();
    {
        test::RawDb db(file());
        // The value column has no declared type, so SQLite stores each value as given and the
        // CHECK looks at the type name only. The text and 1e12, which is beyond a 32-bit int, are
        // the two rows ignored; the whole number 3 still reads as a float.
        db.exec("INSERT INTO prefs VALUES ('text-as-int', 'int', 'seven'), ('too-big', 'int', 1e12),"
                " ('int-as-float', 'float', 3), ('fine', 'string', 'yes')");
    }
    LogCapture log;
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(log.contains("ignored 2 rows", LogLevel::Warning));
    EXPECT_FALSE(store->hasKey("text-as-int"));
    EXPECT_FALSE(store->hasKey("too-big"));
    EXPECT_EQ(store->getFloat("int-as-float"), 3.0f);
    EXPECT_EQ(store->getString("fine"), "yes");
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

} // namespace
} // namespace zd
