// The executable's command line: what a player or a test harness sees first.
#include "platform/store/DataDirLock.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/Process.h"
#include "support/Tmpfs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

using zd::test::runProcess;
using zd::test::TempDir;

namespace {

// Counts newline characters, so a message without a final newline gives 0. A check for 1 therefore
// also demands that the line is ended.
int lineCount(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

TEST(GameCli, HeadlessFramesExitsCleanly) {
    TempDir dir;
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--frames", "10", "--data-dir", dir.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(GameCli, FirstStartCreatesTheProfileInTheStore) {
    TempDir dir;
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--frames", "1", "--data-dir", dir.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto store = zd::SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(store) << store.error();
    // The fallbacks, 0 here and an empty string below, differ from the expected values, so a
    // missing entry fails instead of passing by default.
    EXPECT_EQ((*store)->getInt("player_first_run", 0), 1);
    EXPECT_EQ((*store)->getString("sensetivity", ""), "Fast");
}

TEST(GameCli, UnwritableDataDirIsAClearError) {
    // /proc takes no new folders, even from root, so the result does not depend on which user runs
    // the tests.
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--frames", "1", "--data-dir", "/proc/zantor-drive"});
    // Code 1 is for a run that could not start or failed an expectation; arguments or scripts that
    // are refused give 2.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("/proc/zantor-drive"), std::string::npos) << r.err;
}

// The file name is fixed, so a second call with the same folder replaces the first script. Closing
// the file flushes the text before the game is started to read it.
std::string writeScript(const TempDir& dir, const std::string& text) {
    std::string path = dir.path() + "/run.script";
    FILE* f = fopen(path.c_str(), "w");
    fputs(text.c_str(), f);
    fclose(f);
    return path;
}

TEST(GameCliScript, IntroPassesThroughThePreLoaderToTheCharacterScene) {
    TempDir dir;
    // The scenes have to turn up in this order. No frame count is passed, so it is the quit
    // command that ends the run.
    auto script = writeScript(dir, "# the first road of every run\nexpect-scene PreLoader\nexpect-scene ChooseCharacter\nquit\n");
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--data-dir", dir.path(), "--script", script});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(GameCliScript, FirstVisitGoesFromTheIntroToDrivingInAWorld) {
    TempDir dir;
    // Each command ends in its own newline because the script is read line by line; the literals
    // are joined without any separator.
    auto script = writeScript(dir,
                              "expect-scene ChooseCharacter\nwait 1\ntap Choose_character\nexpect-scene Garage\n"
                              "wait 1\ntap onFreeMode\ntap onStartGame\nexpect-scene Game\nwait 6\n"
                              "key w down\nwait 3\nkey w up\nexpect-text kmOrMiPerhour Km/h\nquit\n");
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--data-dir", dir.path(), "--script", script});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto store = zd::SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(store) << store.error();
    // The first visit chose the middle character and the free-roam page stored its world.
    EXPECT_FALSE((*store)->getString("character", "").empty());
}

TEST(GameCliScript, SessionTouchItemsRestartAndRepair) {
    TempDir dir;
    // Quotes hold together a name with a space in it, as in "Front Lights". After the restart
    // PreLoader is expected before Game: with Game alone, the session still running could already
    // satisfy the last expectation.
    auto script = writeScript(dir,
                              "tap onFreeMode\ntap onStartGame\nexpect-scene Game\nwait 4\nkey w down\nwait 2\n"
                              "key w up\ntap goToNearChechkpoint\nwait 0.5\ntap DriftMode\ntap \"Front Lights\"\n"
                              "tap RestartButton\nexpect-scene PreLoader\nexpect-scene Game\nquit\n");
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--scene", "Garage", "--data-dir", dir.path(), "--script", script});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(GameCliScript, TapReachesSceneObjectsThroughTheCamera) {
    TempDir dir;
    auto script = writeScript(dir, "expect-scene ChooseCharacter\nwait 1\ntap Aiko\nwait 1\nquit\n");
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--data-dir", dir.path(), "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto store = zd::SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(store) << store.error();
    // The exit code shows only that the script ran to its end; the stored name shows that the tap
    // changed the choice.
    EXPECT_EQ((*store)->getString("character", ""), "Aiko");
}

TEST(GameCliScript, FailedExpectationExitsOneWithTheReason) {
    TempDir dir;
    auto script = writeScript(dir, "wait 0.5\nexpect-text NoSuchLabel hello\n");
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--data-dir", dir.path(), "--script", script});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("NoSuchLabel"), std::string::npos) << r.err;
}

TEST(GameCliScript, MalformedScriptIsAOneLineErrorNamingTheLine) {
    TempDir dir;
    auto script = writeScript(dir, "wait 1\nfly away\n");
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--data-dir", dir.path(), "--script", script});
    // Differs from the 1 of a failed expectation, so a harness can tell a script it wrote wrongly
    // from a game that did not do what was expected.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
}

TEST(GameCli, HelpListsEveryOption) {
    auto r = runProcess(ZD_GAME_EXE, {"--help"});
    EXPECT_EQ(r.exitCode, 0);
    // Kept by hand, so a new option is not covered until it is added here. The text is looked for
    // on standard output, as help that was asked for is not an error.
    for (const char* opt : {"--data-dir", "--asset-dir", "--headless", "--realtime", "--seed", "--scene", "--script", "--frames",
                            "--seconds", "--screenshot", "--window", "--fullscreen", "--server", "--region", "--ads",
                            "--arena-autopilot", "--arena-damage-scale"})
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

struct BadArgs {
    std::vector<std::string> args;
    // A piece of text the error line has to contain, usually the option's name, sometimes the bad
    // value or the reason.
    const char* mentions;
};

class GameCliBadInput : public ::testing::TestWithParam<BadArgs> {};

TEST_P(GameCliBadInput, IsOneLineErrorWithCodeTwo) {
    // A folder of its own: runs that get as far as the data folder must not meet another test's lock.
    TempDir dir;
    // The data folder goes in through the environment, which leaves the arguments exactly as
    // listed. That matters for the case where --data-dir itself is given an empty value.
    auto r = runProcess(ZD_GAME_EXE, GetParam().args, {"ZANTOR_DATA_DIR=" + dir.path()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
    // The bad value is quoted, but never more than a short piece of it.
    EXPECT_LT(r.err.size(), 300u) << r.err.substr(0, 300);
    // Complaints belong on standard error alone, so a caller that reads standard output gets
    // nothing from a refused start.
    EXPECT_TRUE(r.out.empty());
}

// Far longer than the 300 bytes allowed for the whole message, so an error that repeated the value
// in full would fail the size check.
const std::string kHugeArgument(100000, '9');

// Several cases sit just past a limit: a width of 8193 where 8192 is the most, and the seed
// 18446744073709551616, which is 2^64 and one more than 64 bits hold. A server list is refused as
// a whole if one entry is bad, including the empty entry after a trailing comma. The huge scene
// name is matched by "unknown scene", since only a short piece of the name may appear.
INSTANTIATE_TEST_SUITE_P(Options, GameCliBadInput,
                         ::testing::Values(BadArgs{{"--bogus"}, "--bogus"}, BadArgs{{"--frames", "x"}, "--frames"},
                                           BadArgs{{"--frames", "0"}, "--frames"},
                                           BadArgs{{"--window", "wide"}, "--window"},
                                           BadArgs{{"--server", "nohost"}, "--server"},
                                           BadArgs{{"--server", "127.0.0.1:7700,nohost"}, "nohost"},
                                           BadArgs{{"--server", "127.0.0.1:7700,"}, "--server"},
                                           BadArgs{{"--ads", "always"}, "--ads"},
                                           BadArgs{{"--arena-damage-scale", "0"}, "--arena-damage-scale"},
                                           BadArgs{{"--arena-damage-scale", "lots"}, "--arena-damage-scale"},
                                           BadArgs{{"--seed", "abc"}, "--seed"},
                                           BadArgs{{"--script", "/no/such/file"}, "--script"},
                                           BadArgs{{"--asset-dir", "/no/such/dir"}, "--asset-dir"},
                                           BadArgs{{"--headless", "--scene", "NoSuchScene"}, "NoSuchScene"},
                                           BadArgs{{"--headless", "--seconds", "nan"}, "--seconds"},
                                           BadArgs{{"--seed", "-1"}, "--seed"},
                                           BadArgs{{"--seed", "18446744073709551616"}, "--seed"},
                                           BadArgs{{"--data-dir", ""}, "--data-dir"},
                                           BadArgs{{"--window", "16384x16384"}, "--window"},
                                           BadArgs{{"--window", "8193x600"}, "--window"},
                                           BadArgs{{"--window", kHugeArgument}, "--window"},
                                           BadArgs{{"--server", kHugeArgument}, "--server"},
                                           BadArgs{{"--headless", "--scene", kHugeArgument}, "unknown scene"}));

// The accepting side of the limits in the table above: 8192 is one below the refused 8193, and
// 18446744073709551615 is 2^64 - 1. Moving either limit by one breaks one of the two tests.
TEST(GameCli, TheLargestWindowAndSeedAreAccepted) {
    TempDir dir;
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--frames", "1", "--window", "8192x64", "--seed",
                                      "18446744073709551615", "--data-dir", dir.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

struct BadScript {
    // Used as the ending of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    std::string text; ///< empty: read /dev/zero
    const char* mentions;
};

class GameCliBadScript : public ::testing::TestWithParam<BadScript> {};

TEST_P(GameCliBadScript, IsRefusedWithAShortOneLineError) {
    TempDir dir;
    // /dev/zero never ends and never yields a newline, so a reader that waits for the end of the
    // file or of a line would hang. The limit has to be applied to the bytes as they are read.
    const std::string path = GetParam().text.empty() ? "/dev/zero" : writeScript(dir, GetParam().text);
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--data-dir", dir.path(), "--script", path});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(lineCount(r.err), 1) << r.err.substr(0, 300);
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err.substr(0, 300);
    EXPECT_LT(r.err.size(), 300u) << r.err.substr(0, 300);
}

// Sizes are picked around the limits. 1 << 20 newlines are exactly 1048576 bytes, and "quit" with
// its newline takes the file 5 bytes over. A line of 4097 characters is one too long, while one of
// 4000 passes the length check and is then refused as an unknown command. The ten-megabyte line
// breaks both limits, and the file size is the one that must be reported.
INSTANTIATE_TEST_SUITE_P(
    Limits, GameCliBadScript,
    ::testing::Values(BadScript{"EndlessDevice", "", "larger than 1048576 bytes"},
                      BadScript{"OverOneMebibyte", std::string(1 << 20, '\n') + "quit\n", "larger than 1048576 bytes"},
                      BadScript{"TenMegabyteLine", "wait 1\n" + std::string(10'000'000, 'x') + "\n", "larger than"},
                      BadScript{"LineOverFourKibibytes", "wait 1\n" + std::string(4097, 'x') + "\n", "line 2: longer than 4096"},
                      BadScript{"LongUnknownCommand", "wait 1\n" + std::string(4000, 'x') + "\n", "line 2: unknown command"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each new player's name comes from the random source; it must not be the same for everyone.
std::string newPlayersName(const std::vector<std::string>& extra) {
    // A new folder for each call makes each run a first start, so the name is generated and not
    // read from an earlier save.
    TempDir dir;
    std::vector<std::string> args = {"--headless", "--scene", "Garage", "--frames", "10", "--data-dir", dir.path()};
    args.insert(args.end(), extra.begin(), extra.end());
    auto r = runProcess(ZD_GAME_EXE, args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto store = zd::SqlitePreferenceStore::open(dir.path());
    // The reason comes back in place of the name, so the caller's check for the "User" prefix
    // fails and prints it.
    if (!store) return "no store: " + store.error();
    return (*store)->getString("player_nichkname", "");
}

TEST(GameCli, NewPlayersGetTheirOwnNamesUnlessTheRunIsSeeded) {
    const std::string first = newPlayersName({}), second = newPlayersName({});
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    ASSERT_EQ(first.rfind("User", 0), 0u) << first;
    EXPECT_NE(first, second) << "two fresh starts without --seed";
    // Both runs begin with empty folders, so nothing but the seed can make the names equal.
    EXPECT_EQ(newPlayersName({"--seed", "7"}), newPlayersName({"--seed", "7"}));
}

TEST(GameCli, ASecondGameOnTheSameDataFolderSaysSoAndStops) {
    TempDir dir;
    {
        // The lock is held by the test process itself, which is why the message is checked for
        // getpid(). It lasts until the end of this block; the second run below depends on its
        // release.
        auto held = zd::DataDirLock::acquire(dir.path());
        ASSERT_TRUE(held) << held.error();
        auto r = runProcess(ZD_GAME_EXE, {"--headless", "--frames", "1", "--data-dir", dir.path()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(dir.path()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("in use"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(std::to_string(getpid())), std::string::npos) << "names the holder: " << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/prefs.sqlite")) << "the save was not touched";
    }
    // Once the first game is gone, the folder is free again.
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--frames", "1", "--data-dir", dir.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// A disk filled up under the game: at start it says "disk full"; with room to open the
// save but none to write, a purchase stays in memory and the screen says it cannot be saved.
TEST(GameCli, AFullDiskIsToldToThePlayer) {
    // A small file system of its own can be filled to the last page without touching the machine's
    // real disk.
    zd::test::Tmpfs disk(1024);
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs privileges)";
    const std::string data = (disk.path() / "game").string();
    // Run while there is still room, so that the later starts meet an existing save and not a
    // missing one.
    auto first = runProcess(ZD_GAME_EXE, {"--headless", "--frames", "5", "--data-dir", data});
    ASSERT_EQ(first.exitCode, 0) << first.err;

    // Kept off the small disk, which is about to be filled and would have no room for the script.
    TempDir scripts;
    // In expect-text the first word names the label and the rest of the line is the text to find,
    // spaces included.
    auto script = writeScript(scripts, "expect-scene ChooseCharacter\nwait 1\ntap Aiko\nwait 1\n"
                                       "expect-text saveNotice Progress cannot be saved: the save file cannot be "
                                       "written. Playing on; trying again.\nquit\n");
    bool sawFullAtStart = false, ran = false;
    std::string lastFailure;
    // At the edge, whether the first write still fits in the pages the start left varies from run to
    // run (the log's checkpoint timing), so a run that started but saved fine is tried again.
    for (int pages = 0, tries = 0; pages <= 32 && !ran;) {
        // The filler of the previous round goes first, so that the number of pages left is set
        // anew each time.
        disk.freeSpace();
        disk.fillLeaving(pages);
        auto r = runProcess(ZD_GAME_EXE, {"--headless", "--data-dir", data, "--script", script});
        if (r.exitCode == 1 && r.err.find("disk full") != std::string::npos) {
            EXPECT_EQ(lineCount(r.err), 1) << r.err;
            sawFullAtStart = true;
            ++pages;
            continue;
        }
        // Exit code 0 means the script found the notice on the screen; the text shows that the
        // write of the tapped character was the one that failed. Both are needed, as either could
        // occur for another reason.
        if (r.exitCode == 0 && r.err.find("cannot save 'character'") != std::string::npos) {
            ran = true;
            break;
        }
        lastFailure = "with " + std::to_string(pages) + " pages free: " + r.err;
        if (++tries == 3) break;
    }
    EXPECT_TRUE(ran) << lastFailure;
    EXPECT_TRUE(sawFullAtStart);
}

struct StoredByHand {
    const char* name;
    // Puts the bad entry into an open store before the game is started on it.
    std::function<void(zd::PreferenceStore&)> write;
    const char* scene;
    const char* script;
    // Serves two checks: the warning has to name this key, and the store has to hold repairedTo
    // under it afterwards.
    const char* repairedKey;
    int repairedTo;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failure would print the struct as raw bytes.
void PrintTo(const StoredByHand& s, std::ostream* os) { *os << s.name; }

class GameCliStoredByHand : public ::testing::TestWithParam<StoredByHand> {};

// Before, these crashed the settings page, crashed the rev needle and hung free roam on its loading page.
TEST_P(GameCliStoredByHand, TheGamePlaysOnAndTheEntryIsRepaired) {
    TempDir dir;
    {
        // The inner block closes this store before the game opens the same folder.
        auto store = zd::SqlitePreferenceStore::open(dir.path());
        ASSERT_TRUE(store) << store.error();
        GetParam().write(**store);
    }
    auto script = writeScript(dir, GetParam().script);
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--scene", GetParam().scene, "--data-dir", dir.path(), "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find(GetParam().repairedKey), std::string::npos) << "a warning names the entry: " << r.err;
    auto store = zd::SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(store) << store.error();
    // The fallback of -1 is none of the repaired values, so an entry that was deleted instead of
    // repaired fails too, even where 0 is expected.
    EXPECT_EQ((*store)->getInt(GetParam().repairedKey, -1), GetParam().repairedTo);
}

// Each case starts in the scene that puts the entry to use: quality 9 in the garage's settings,
// tyre 99 and world 99 in the driving scene. The repaired value is specific to the entry, here 2,
// 1 and 0, and not simply the nearest valid number.
INSTANTIATE_TEST_SUITE_P(
    Store, GameCliStoredByHand,
    ::testing::Values(
        StoredByHand{"QualityOutOfRange", [](zd::PreferenceStore& s) { s.setInt("quality", 9); }, "Garage",
                     "wait 1\ntap onClickSettings\nexpect-text qualityTitle GRAPHICS\nquit\n", "quality", 2},
        StoredByHand{"TyreOutsideTheCatalogue", [](zd::PreferenceStore& s) { s.setInt("G63_tyre_index", 99); }, "Game",
                     "expect-text kmOrMiPerhour Km/h\nwait 2\npress Gas\nwait 3\nrelease Gas\nexpect-text kmOrMiPerhour Km/h\nquit\n",
                     "G63_tyre_index", 1},
        StoredByHand{"WorldOutsideTheList", [](zd::PreferenceStore& s) { s.setInt("saved_scene_name_1", 99); }, "Game",
                     "expect-text kmOrMiPerhour Km/h\nquit\n", "saved_scene_name_1", 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
