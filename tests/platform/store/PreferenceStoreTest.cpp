// The rules every store follows, run on the memory store, the SQLite store, and the
// SQLite store closed and reopened between writing and reading (what a restart sees).
#include "TempDir.h"

#include "platform/core/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace zd {
namespace {

// Runs every test once per kind of store, so the same expectations hold whatever keeps the values.
// A test writes through the store pointer, calls settle, and then reads. For the reopened kind
// settle closes the database and opens it again on the same folder, so the reads see only what
// reached the disk; for the other two it does nothing. Tests that write in several rounds settle
// after each round.
enum class Kind { Memory, Sqlite, SqliteReopened };

class PreferenceStoreTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { open(); }

    // Serves both as first set-up and as the reopening step. It returns void because ASSERT_TRUE
    // can only be used in such a function.
    void open() {
        if (GetParam() == Kind::Memory) {
            store = std::make_unique<MemoryPreferenceStore>();
            return;
        }
        // The old store must be gone before the folder is opened again. Without this, the
        // assignment below would destroy it only after the new one was already open. On the first
        // call there is nothing to release.
        store.reset();
        auto opened = SqlitePreferenceStore::open(dir.path());
        ASSERT_TRUE(opened) << opened.error();
        store = std::move(*opened);
    }

    // Call between writing and reading: the reopened kind then reads what the file kept.
    void settle() {
        if (GetParam() == Kind::SqliteReopened) open();
    }

    // Declared before the store, so it is destroyed after it and the folder outlives the open
    // database.
    test::TempDir dir;
    std::unique_ptr<PreferenceStore> store;
};

TEST_P(PreferenceStoreTest, MissingKeysReadAsTheCallersDefault) {
    EXPECT_FALSE(store->hasKey("money"));
    // With a default the caller's value comes back; without one the getters fall back to 0 and to
    // an empty string. Nothing has been written, so there is no need to settle.
    EXPECT_EQ(store->getInt("money", 5000), 5000);
    EXPECT_EQ(store->getInt("money"), 0);
    EXPECT_EQ(store->getFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(store->getString("sensetivity", "Fast"), "Fast");
    EXPECT_EQ(store->getString("sensetivity"), "");
    EXPECT_TRUE(store->getBool("abs", true));
}

TEST_P(PreferenceStoreTest, ReadingWithAnotherTypeGivesTheDefault) {
    store->setInt("i", 42);
    store->setFloat("f", 1.5f);
    store->setString("s", "7");
    settle();

    // Values are not converted between types: the int 42 read as a float gives -1, not 42, and the
    // text "7" read as an int gives -1, not 7.
    EXPECT_EQ(store->getInt("i", -1), 42);
    EXPECT_EQ(store->getFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store->getString("i", "def"), "def");

    EXPECT_EQ(store->getFloat("f", -1.0f), 1.5f);
    EXPECT_EQ(store->getInt("f", -1), -1);
    EXPECT_EQ(store->getString("f", "def"), "def");

    EXPECT_EQ(store->getString("s", "def"), "7");
    EXPECT_EQ(store->getInt("s", -1), -1);
    EXPECT_EQ(store->getFloat("s", -1.0f), -1.0f);

    // hasKey ignores the type, so a key can exist and still read as the default.
    for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(store->hasKey(key)) << key;
}

TEST_P(PreferenceStoreTest, OverwritingWithAnotherTypeReplacesTheType) {
    store->setInt("k", 1);
    store->setString("k", "now text");
    settle();
    EXPECT_EQ(store->getInt("k", -1), -1);
    EXPECT_EQ(store->getString("k"), "now text");

    // A key holds one value of one type. Were the old text kept beside the new float, getString
    // would still find it.
    store->setFloat("k", 2.25f);
    settle();
    EXPECT_EQ(store->getString("k", "def"), "def");
    EXPECT_EQ(store->getFloat("k"), 2.25f);
}

TEST_P(PreferenceStoreTest, DeleteRemovesTheKeyAndLeavesOthers) {
    store->setInt("gone", 3);
    store->setInt("kept", 4);
    store->deleteKey("gone");
    // Deleting a key that does not exist must do no harm to the others.
    store->deleteKey("never-set");
    settle();
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_EQ(store->getInt("gone", -1), -1);
    EXPECT_EQ(store->getInt("kept"), 4);

    // A deletion must not outlast a later write to the same key.
    store->setString("gone", "back");
    settle();
    EXPECT_EQ(store->getString("gone"), "back");
}

TEST_P(PreferenceStoreTest, BooleansAreTheIntsZeroAndOne) {
    store->setBool("on", true);
    store->setBool("off", false);
    store->setInt("five", 5);
    settle();
    EXPECT_EQ(store->getInt("on"), 1);
    // The default differs from the stored value here and in the getBool below, so a lost key
    // cannot pass for a stored 0 or false.
    EXPECT_EQ(store->getInt("off", -1), 0);
    EXPECT_TRUE(store->getBool("on"));
    EXPECT_FALSE(store->getBool("off", true));
    EXPECT_TRUE(store->getBool("five"));
}

TEST_P(PreferenceStoreTest, NaNIsRefusedAndTheOldValueStays) {
    store->setFloat("f", 1.0f);
    // Capturing starts after the valid write, so the warning found below comes from the NaN.
    LogCapture log;
    store->setFloat("f", std::numeric_limits<float>::quiet_NaN());
    settle();
    EXPECT_EQ(store->getFloat("f"), 1.0f);
    EXPECT_TRUE(log.contains("NaN", LogLevel::Warning));
}

// Keys and values that break naive SQL or lose bytes; each must come back exactly.
TEST_P(PreferenceStoreTest, EdgeKeysAndValuesRoundTrip) {
    const std::string big(1 << 20, 'x');
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // end at the NUL and be just "a".
    const std::string withNul("a\0b", 3);
    const std::string longKey(1000, 'k');
    struct Case {
        std::string key;
        PrefValue value;
    };
    // The C++ type of each value picks the alternative the variant holds, and that in turn picks
    // the setter and getter used below.
    const std::vector<Case> cases = {
        {"int.max", INT_MAX},
        {"int.min", INT_MIN},
        {"int.zero", 0},
        {"float.small", 0.1f},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.negative", -273.15f},
        {"float.inf", std::numeric_limits<float>::infinity()},
        {"string.empty", std::string()},
        {"string.unicode", std::string("Zürich — 東京 🚗")},
        {"string.nul", withNul},
        {"string.big", big},
        {"", std::string("empty key")},
        {"it's", 1},
        {"\"quoted\"", 2},
        {"'); DROP TABLE prefs; --", std::string("still here")},
        {"ключ", 3.5f},
        {withNul, 4},
        {longKey, 5},
    };
    // Everything is written before anything is read, so two keys that a store confused would
    // overwrite each other and show up as a wrong value.
    for (const auto& c : cases) {
        if (auto* i = std::get_if<int>(&c.value)) store->setInt(c.key, *i);
        if (auto* f = std::get_if<float>(&c.value)) store->setFloat(c.key, *f);
        if (auto* s = std::get_if<std::string>(&c.value)) store->setString(c.key, *s);
    }
    settle();
    for (const auto& c : cases) {
        // Shortened so that the 1000-character key does not swamp a failure message.
        SCOPED_TRACE(c.key.substr(0, 40));
        ASSERT_TRUE(store->hasKey(c.key));
        if (auto* i = std::get_if<int>(&c.value)) {
            // The defaults -7 and "def" match no stored value, so zero and the empty string prove
            // they were kept and not just missing.
            EXPECT_EQ(store->getInt(c.key, -7), *i);
        } else if (auto* f = std::get_if<float>(&c.value)) {
            EXPECT_EQ(store->getFloat(c.key, -7.0f), *f);
        } else {
            EXPECT_EQ(store->getString(c.key, "def"), std::get<std::string>(c.value));
        }
    }
    EXPECT_FALSE(store->hasKey("a")); // the key with a NUL byte is not cut at it
}

// The empty first argument leaves out the instance prefix, and the function at the end names each
// run after its kind instead of a number.
INSTANTIATE_TEST_SUITE_P(, PreferenceStoreTest,
                         ::testing::Values(Kind::Memory, Kind::Sqlite, Kind::SqliteReopened),
                         [](const auto& info) {
                             switch (info.param) {
                             case Kind::Memory: return "Memory";
                             case Kind::Sqlite: return "Sqlite";
                             default: return "SqliteReopened";
                             }
                         });

} // namespace
} // namespace zd
