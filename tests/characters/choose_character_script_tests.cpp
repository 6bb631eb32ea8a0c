// The executable itself, headless on a script from its default start: the intro
// hands over to the selection, whose start button leads to the garage, and the
// choice is in the save store afterwards.
#include "platform/store/SqlitePreferenceStore.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using zd::test::runProcess;
using zd::test::TempDir;

std::string writeScript(const TempDir& dir, const std::string& text) {
    std::string path = dir.path() + "/choose.script";
    std::ofstream(path) << text;
    return path;
}

constexpr const char* kToTheGarage = R"(expect-scene ChooseCharacter
wait 0.5
tap Choose_character
wait 1
expect-scene ChooseCharacter
expect-scene Garage
quit
)";

std::string storedCharacter(const TempDir& dir) {
    auto store = zd::SqlitePreferenceStore::open(dir.path());
    return store ? (*store)->getString("character", "<none>") : "<no store>";
}

TEST(ChooseCharacterScript, AFirstVisitStoresTheMiddleCharacterAndStartLeadsToTheGarage) {
    TempDir dir;
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--data-dir", dir.path(), "--script", writeScript(dir, kToTheGarage)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(storedCharacter(dir), "Nelly");
}

TEST(ChooseCharacterScript, AnEarlierChoiceIsKept) {
    TempDir dir;
    {
        auto store = zd::SqlitePreferenceStore::open(dir.path());
        ASSERT_TRUE(store) << store.error();
        (*store)->setString("character", "Viktor");
    }
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--scene", "ChooseCharacter", "--data-dir", dir.path(), "--script",
                                      writeScript(dir, kToTheGarage)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(storedCharacter(dir), "Viktor");
}

} // namespace
