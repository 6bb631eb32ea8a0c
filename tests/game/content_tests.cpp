// The game started on a copy of its content folder with one value broken: it stops
// at once with one line naming the file and the field, never an abort or a hang.
#include "support/Process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

using zd::test::runProcess;
using zd::test::TempDir;

namespace {

namespace fs = std::filesystem;

struct BrokenValue {
    const char* name;
    const char* file;     ///< under the assets folder
    // Has to match the file character for character, spaces included, because it is found by plain
    // text search.
    const char* shipped;  ///< text as the file has it
    const char* broken;   ///< what it is changed to
    const char* expected; ///< in the error line, after the file's path
};

// Makes GoogleTest show the case's name in place of the struct's bytes.
void PrintTo(const BrokenValue& c, std::ostream* os) { *os << c.name; }

class BrokenContent : public ::testing::TestWithParam<BrokenValue> {};

TEST_P(BrokenContent, StopsTheGameWithOneLineNamingTheFileAndField) {
    const BrokenValue& c = GetParam();
    TempDir dir;
    const fs::path assets = fs::path(dir.path()) / "assets";
    // The whole folder is copied so that the edit never reaches the shipped assets and the broken
    // value is the only difference.
    fs::copy(ZD_ASSET_DIR, assets, fs::copy_options::recursive);
    const fs::path file = assets / c.file;
    std::string text;
    {
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto at = text.find(c.shipped);
    // If the shipped value is ever changed, the case stops here and does not go on to test
    // unbroken content.
    ASSERT_NE(at, std::string::npos) << c.shipped << " not in " << c.file;
    // Only the first match is replaced, which is why the wheelRadius case expects the error at
    // cars[0].
    text.replace(at, std::string(c.shipped).size(), c.broken);
    // The unnamed stream is destroyed at the end of this statement, so the text is written out and
    // the file closed before the game starts.
    std::ofstream(file) << text;

    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--frames", "30", "--scene", "Desert", "--data-dir",
                                      dir.path() + "/data", "--asset-dir", assets.string()});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("zantor-drive: " + file.string() + ": " + c.expected), std::string::npos) << r.err;
}

// The numbers fail at different stages. 1e400 is beyond a double, so it cannot be read at all.
// 1e39 fits a double but not a float, whose largest value is about 3.4e38, and 9999999999 is above
// the 2147483647 of a 32-bit integer; these must be caught by the range check before they are
// narrowed. The message prints the parsed number and not the file's text, so 1e7 comes back as
// 10000000.
INSTANTIATE_TEST_SUITE_P(
    Assets, BrokenContent,
    ::testing::Values(
        BrokenValue{"PriceNoNumberHolds", "CarsData/X5.json", "\"price\": 12000", "\"price\": 1e400",
                    "field \"price\": number too large (1e400)"},
        BrokenValue{"NegativePrice", "CarsData/X5.json", "\"price\": 12000", "\"price\": -1000000",
                    "field \"price\": expected 0 to 1000000, got -1000000"},
        BrokenValue{"PriceBeyondAnInteger", "CarsData/X5.json", "\"price\": 12000", "\"price\": 9999999999",
                    "field \"price\": expected 0 to 1000000, got 9999999999"},
        BrokenValue{"ReversedMinMax", "CarsData/Gle.json", "\"brakesPowerMinMax\": [1700, 3300]",
                    "\"brakesPowerMinMax\": [3300, 1700]", "field \"brakesPowerMinMax\": min 3300 is above max 1700"},
        BrokenValue{"WheelSizeBeyondAFloat", "CarsData/Gle.json", "\"wheelSizeMinMax\": [1.0, 2.0]",
                    "\"wheelSizeMinMax\": [1.0, 1e39]", "field \"wheelSizeMinMax[1]\": expected 0.5 to 3, got 1e+39"},
        BrokenValue{"TerrainOfTenThousandKilometres", "worlds/Desert.json", "\"size\": 2048", "\"size\": 1e7",
                    "field \"terrain.size\": expected 64 to 8192, got 10000000"},
        BrokenValue{"TerrainOfAHundredKilometres", "worlds/Desert.json", "\"size\": 2048", "\"size\": 100000",
                    "field \"terrain.size\": expected 64 to 8192, got 100000"},
        BrokenValue{"CarBodyWheelBeyondAFloat", "Vehicles/CarShapes.json", "\"wheelRadius\": 0.41",
                    "\"wheelRadius\": 1e39", "field \"cars[0].wheelRadius\": expected 0.2 to 1, got 1e+39"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the broken cases: an unedited copy has to start, which shows that their
// failures come from the changed value and not from the copying or from --asset-dir.
TEST(ShippedContent, GameStartsOnACopyOfTheAssetsFolder) {
    TempDir dir;
    const fs::path assets = fs::path(dir.path()) / "assets";
    fs::copy(ZD_ASSET_DIR, assets, fs::copy_options::recursive);
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--frames", "5", "--data-dir", dir.path() + "/data",
                                      "--asset-dir", assets.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

} // namespace
