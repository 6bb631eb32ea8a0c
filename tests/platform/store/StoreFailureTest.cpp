// A disk that refuses writes (full) is said once, the game's values stay in memory and
// are written when it takes them again; a full disk at start is named as such.
#include "Eventually.h"
#include "support/Tmpfs.h"

#include "platform/core/Log.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace zd {
namespace {

namespace fs = std::filesystem;

#define SKIP_WITHOUT_MOUNT(fs)                                                                                         \
    if (!(fs).mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs privileges)"

TEST(StoreFailure, AFullDiskAtStartIsSaidToBeFull) {
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "store made before" : "no store yet");
        test::Tmpfs disk(256);
        SKIP_WITHOUT_MOUNT(disk);
        if (existing) {
            auto made = SqlitePreferenceStore::open(disk.path());
            ASSERT_TRUE(made) << made.error();
            (*made)->setInt("money", 5000);
        }
        disk.fillLeaving(0);
        auto store = SqlitePreferenceStore::open(disk.path());
        ASSERT_FALSE(store);
        EXPECT_NE(store.error().find("disk full"), std::string::npos) << store.error();
        EXPECT_NE(store.error().find((disk.path() / "prefs.sqlite").string()), std::string::npos) << store.error();
    }
}

using test::eventually;

TEST(StoreFailure, RefusedWritesAreKeptSaidOnceAndSavedWhenTheDiskTakesThemAgain) {
    test::Tmpfs disk(512);
    SKIP_WITHOUT_MOUNT(disk);
    auto opened = SqlitePreferenceStore::open(disk.path());
    ASSERT_TRUE(opened) << opened.error();
    auto store = std::move(*opened);
    store->setInt("money", 5000);
    // Once the writes pause the log file is cut to a page or two; the next write must grow it.
    const fs::path wal = disk.path() / "prefs.sqlite-wal";
    ASSERT_TRUE(eventually([&] { return fs::file_size(wal) <= 8192; }));
    disk.fillLeaving(0);

    LogCapture log;
    store->setInt("money", 1200); // a purchase
    ASSERT_FALSE(store->allSaved()) << "the write needed space the disk did not have";
    EXPECT_EQ(store->getInt("money"), 1200) << "the game plays on from memory";
    for (int i = 0; i < 200; ++i) store->setInt("slider" + std::to_string(i % 7), i);
    store->deleteKey("slider3");
    EXPECT_FALSE(store->retrySaving());
    // The background checkpoints meet the same full disk; give them time to complain.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_LE(log.count(LogLevel::Warning), 1u);

    disk.freeSpace();
    EXPECT_TRUE(store->retrySaving());
    EXPECT_TRUE(store->allSaved());
    EXPECT_TRUE(log.contains("work again", LogLevel::Info));
    store.reset();

    auto reopened = SqlitePreferenceStore::open(disk.path());
    ASSERT_TRUE(reopened) << reopened.error();
    EXPECT_EQ((*reopened)->getInt("money"), 1200);
    EXPECT_EQ((*reopened)->getInt("slider0"), 196);
    EXPECT_FALSE((*reopened)->hasKey("slider3"));
}

} // namespace
} // namespace zd
