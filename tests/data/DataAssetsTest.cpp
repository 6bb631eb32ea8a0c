/*
 * Loads the game's JSON assets through registerDataAssets and checks the objects that come out,
 * then loads damaged copies and checks the error text. ShippedAssetsTest registers the real folder
 * in SetUp, so its tests read finished objects from the resource store or through the singletons.
 * BrokenAssetsTest works on a temporary copy: edit() changes one file there, and load() has to
 * follow it to see the change. BrokenFileTest runs that pair once per BreakRow. The start-up tests
 * call startPlayerData over an in-memory store and an SQLite one and look for the keys a first run
 * leaves.
 */
#include "DataFixture.h"

#include "data/CharacterData.h"
#include "data/DataAssets.h"
#include "data/Wheels.h"
#include "platform/json/JsonFile.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace ZantorGames::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = ZD_ASSET_DIR;

class ShippedAssetsTest : public DataFixture {
protected:
    // Registration sits here and not in a constructor because ASSERT_TRUE returns from the
    // function, which a constructor does not allow. When it fails, googletest skips the test body.
    void SetUp() override {
        auto loaded = registerDataAssets(engine.resources(), kAssets);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
    }
    // The key is the folder plus the enum name, so Cars::X5 loads "CarsData/X5".
    std::shared_ptr<CarData> car(Enums::Cars c) {
        return engine.resources().load<CarData>("CarsData/" + std::string(nameOf(c)));
    }
};

TEST_F(ShippedAssetsTest, EveryCarHasItsTablesSlotsAndDefaults) {
    for (int i = 0; i < enumCount<Enums::Cars>(); ++i) {
        const auto which = static_cast<Enums::Cars>(i);
        SCOPED_TRACE(nameOf(which));
        auto c = car(which);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->car, which);
        EXPECT_EQ(c->carName, nameOf(which)); // templates and keys agree
        EXPECT_EQ(c->wheelSizeInPercents.size(), static_cast<size_t>(Wheels::tyreCount));
        // This table is indexed by tyre number, as the lookup with defaultTyreIndex further down
        // shows, so it needs one entry per tyre for an index to stay in range.
        EXPECT_EQ(c->wheelColliderSize.size(), static_cast<size_t>(Wheels::tyreCount));
        // The range must have some width, since equal ends fail the strict comparison, while the
        // slider's default may sit exactly on either end.
        EXPECT_LT(c->wheelSizeMinMax[0], c->wheelSizeMinMax[1]);
        EXPECT_GE(c->defaultSizeSliderValue, c->wheelSizeMinMax[0]);
        EXPECT_LE(c->defaultSizeSliderValue, c->wheelSizeMinMax[1]);
        EXPECT_LT(c->enginePowerMinMax[0], c->enginePowerMinMax[1]);
        EXPECT_LT(c->brakesPowerMinMax[0], c->brakesPowerMinMax[1]);
        EXPECT_LT(c->transmissionPowerMinMax[0], c->transmissionPowerMinMax[1]);
        EXPECT_GT(c->defence, 0);
        EXPECT_LT(c->defence, 100);
        for (int part = 0; part < enumCount<Enums::Colors>(); ++part) {
            const auto colour = static_cast<Enums::Colors>(part);
            ColorPickerHolder* slot = c->getColorHolder(colour);
            ASSERT_NE(slot, nullptr) << nameOf(colour);
            EXPECT_EQ(slot->colorType, colour);
            EXPECT_EQ(slot->carName, c->carName);
            const std::string path = "ColorHolders/" + c->carName + "/" + std::string(nameOf(colour));
            // Compares addresses, not contents: the slot the car holds must be the very object the
            // store hands out under this path. With two separate copies, a colour changed through
            // one would not show in the other.
            EXPECT_EQ(engine.resources().load<ColorPickerHolder>(path).get(), slot) << path;
        }
    }
    // Five cars with four parts each make 20. The loop proves that the expected slots exist; the
    // count proves that no further ones are registered.
    EXPECT_EQ(engine.resources().assetPaths("ColorHolders/").size(), 20u);
}

TEST_F(ShippedAssetsTest, PricesLetANewPlayerDriveAndBuy) {
    // A set drops duplicates, so the size of 5 expected below is reached only when no two of the
    // five cars share a price.
    std::set<int> prices;
    int owned = 0;
    // 1 << 30 lies above the highest price the loader accepts, 1000000, so the first car for sale
    // replaces it. If no car were for sale it would stay, and the comparison with the player's
    // money would fail.
    int cheapestToBuy = 1 << 30;
    for (int i = 0; i < enumCount<Enums::Cars>(); ++i) {
        auto c = car(static_cast<Enums::Cars>(i));
        prices.insert(c->price);
        if (c->isBoughtByDefault)
            ++owned;
        else
            cheapestToBuy = std::min(cheapestToBuy, c->price);
    }
    EXPECT_EQ(prices.size(), 5u);
    EXPECT_EQ(owned, 1);
    // A new profile holds 5000, so at least one car for sale must cost 5000 or less.
    EXPECT_LE(cheapestToBuy, PlayerModel::instance().money());
    // The car selected on a new profile is the one already owned.
    EXPECT_TRUE(car(PlayerModel::instance().selectedCar())->isBought());
}

TEST_F(ShippedAssetsTest, WorldsLevelsCounterAndCharacters) {
    GameData* game = GameData::instance();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->gameWorlds.size(), 6u);
    for (size_t i = 0; i < game->gameWorlds.size(); ++i) {
        // An entry's position must equal its enum number, so that a GameWorlds value can serve as
        // an index. The loader enforces the same order, as the WorldOutOfOrder row shows.
        EXPECT_EQ(static_cast<size_t>(game->gameWorlds[i].world), i);
        EXPECT_FALSE(game->gameWorlds[i].showName.empty());
        EXPECT_FALSE(game->gameWorlds[i].sprite.empty());
    }

    PursuitLevelData* levels = PursuitLevelData::instance();
    ASSERT_NE(levels, nullptr);
    const auto maxLevel = static_cast<size_t>(PursuitLevelData::MaxLevel());
    for (int i = 0; i < enumCount<Enums::Cars>(); ++i) {
        const auto name = nameOf(static_cast<Enums::Cars>(i));
        SCOPED_TRACE(name);
        const PursuitLevel* table = (*levels)[name];
        ASSERT_NE(table, nullptr);
        // For a highest level of N there are N + 1 times but N bonuses.
        ASSERT_EQ(table->levelTimes.size(), maxLevel + 1);
        ASSERT_EQ(table->moneyBonuses.size(), maxLevel);
        // With less_equal, equal neighbours count as unsorted, so the table must rise strictly:
        // 10, 20, 30 passes and 10, 10, 30 fails.
        EXPECT_TRUE(std::is_sorted(table->levelTimes.begin(), table->levelTimes.end(), std::less_equal<>()));
        EXPECT_TRUE(std::is_sorted(table->moneyBonuses.begin(), table->moneyBonuses.end(), std::less_equal<>()));
        // Because the tables rise strictly, a positive first entry makes the later ones positive
        // too.
        EXPECT_GT(table->levelTimes[0], 0);
        EXPECT_GT(table->moneyBonuses[0], 0);
    }
    // Lookup by name is case-sensitive, and an unknown name gives null.
    EXPECT_EQ((*levels)["g63"], nullptr);
    ASSERT_EQ(levels->worlds.size(), 3u);
    for (int d = 0; d < 3; ++d) EXPECT_NE(levels->getWorld(d), Enums::GameWorlds::Arena);

    CounterData* counter = CounterData::instance();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->numSprites.size(), 4u);
    EXPECT_EQ(counter->sounds.size(), 4u);

    auto nelly = engine.resources().load<CharacterData>("CharactersData/Nelly");
    ASSERT_NE(nelly, nullptr);
    EXPECT_EQ(nelly->getDefaultName(), "Nelly");
    EXPECT_NE(PlayerData::instance(), nullptr);
    EXPECT_NE(VehicleCustomizerData::instance(), nullptr);
}

// Nothing has been saved for this car, so its properties fall back to the defaults in the asset.
// The expected values are worked out from the asset's own fields, which lets the content change
// without touching the test.
TEST_F(ShippedAssetsTest, FreshStoreReadsTheShippedDefaults) {
    auto c = car(Enums::Cars::X5);
    EXPECT_EQ(c->selectedCarDiskPath(), "Wheels/Prefabs/Disk_" + std::to_string(c->defaultDiskIndex));
    EXPECT_FLOAT_EQ(c->wheelRadius(), c->wheelColliderSize[static_cast<size_t>(c->defaultTyreIndex)]);
    EXPECT_EQ(c->getCarSpecificColor(Enums::Colors::Body), c->bodyColorHolder->defaultColor);
}

/// A copy of the shipped assets with one file changed.
class BrokenAssetsTest : public DataFixture {
protected:
    BrokenAssetsTest() {
        // The process id keeps test processes that run side by side out of each other's folder.
        // Leftovers are removed next because fs::copy without an overwrite option reports an error
        // for a file that already exists.
        dir = fs::path(::testing::TempDir()) / ("zd-assets-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(kAssets, dir, fs::copy_options::recursive);
    }
    ~BrokenAssetsTest() override { fs::remove_all(dir); }

    // Parses one file of the copy, lets the callback change the JSON in place and writes it back.
    // The path is relative to the copy, and the file must be valid JSON beforehand.
    void edit(const std::string& file, const std::function<void(json&)>& change) {
        auto parsed = zd::readJsonFile(dir / file);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        change(*parsed);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before load() reads the file.
        std::ofstream(dir / file) << parsed->dump(2);
    }
    zd::Result<void> load() { return registerDataAssets(engine.resources(), dir); }

    fs::path dir;
};

struct BreakRow {
    // Becomes the last part of the test name, so it must be unique among the rows and hold just
    // letters, digits and underscores.
    const char* name;
    const char* file;
    std::function<void(json&)> change;
    const char* field; ///< expected in the message
};

// googletest finds this overload by argument-dependent lookup; without it a failing row would be
// printed as raw bytes.
void PrintTo(const BreakRow& row, std::ostream* os) { *os << row.name; }

class BrokenFileTest : public BrokenAssetsTest, public ::testing::WithParamInterface<BreakRow> {};

TEST_P(BrokenFileTest, ErrorNamesTheFileAndTheFieldAndNothingIsRegistered) {
    const BreakRow& row = GetParam();
    edit(row.file, row.change);
    auto result = load();
    ASSERT_FALSE(result.ok());
    // The folder is cut off before the search: "CarsData/X5.json" becomes "X5.json".
    EXPECT_NE(result.error().find(fs::path(row.file).filename().string()), std::string::npos) << result.error();
    EXPECT_NE(result.error().find(row.field), std::string::npos) << result.error();
    // Registration is all or nothing: a fault in one file must keep the assets of the intact files
    // out of the store as well.
    EXPECT_TRUE(engine.resources().assetPaths().empty());
}

// Indices in the messages count from zero, as in the JSON, so "levels[1].levelTimes[0]" is the
// first time of the second entry. Some rows depend on the shipped content: erasing level entry 4
// must remove X5, and erasing sound 3 leaves three of four. 9999999999 does not fit a 32-bit int
// and 1e39 does not fit a float, yet both appear unchanged in the expected text, so the range has
// to be checked before the value is narrowed.
INSTANTIATE_TEST_SUITE_P(
    Assets, BrokenFileTest,
    ::testing::Values(
        BreakRow{"PriceNotANumber", "CarsData/X5.json", [](json& j) { j["price"] = "cheap"; }, "\"price\""},
        BreakRow{"RequiredRangeMissing", "CarsData/Gle.json", [](json& j) { j.erase("wheelSizeMinMax"); },
                 "\"wheelSizeMinMax\": missing"},
        BreakRow{"TyreTableTooShort", "CarsData/Dodge.json",
                 [](json& j) { j["wheelColliderSize"] = json::array({0.5, 0.5}); }, "\"wheelColliderSize\""},
        BreakRow{"UnknownCar", "CarsData/Tesla.json", [](json& j) { j["car"] = "Roadster"; }, "\"car\""},
        BreakRow{"CarOfAnotherFile", "CarsData/Tesla.json", [](json& j) { j["car"] = "X5"; }, "\"car\""},
        BreakRow{"DiskOutsideTheCatalogue", "CarsData/G63.json", [](json& j) { j["defaultDiskIndex"] = 44; },
                 "\"defaultDiskIndex\""},
        BreakRow{"SlotOfAnotherPart", "CarsData/G63.json",
                 [](json& j) { j["glassColorHolder"] = "ColorHolders/G63/Body"; }, "\"glassColorHolder\""},
        BreakRow{"SlotColourShort", "ColorHolders/Dodge/Caliper.json",
                 [](json& j) { j["defaultColor"] = json::array({1, 0, 0}); }, "\"defaultColor\""},
        BreakRow{"WorldOutOfOrder", "GameData.json", [](json& j) { j["gameWorlds"][2]["world"] = "Ruins"; },
                 "\"gameWorlds[2].world\""},
        BreakRow{"LevelTableShort", "PursuitLevelData.json",
                 [](json& j) { j["levels"][3]["levelTimes"].erase(0); }, "\"levels[3].levelTimes\""},
        BreakRow{"CarWithoutLevels", "PursuitLevelData.json", [](json& j) { j["levels"].erase(4); },
                 "\"levels\": no entry for the car \"X5\""},
        BreakRow{"CounterStepMissing", "CounterData.json", [](json& j) { j["sounds"].erase(3); }, "\"sounds\""},
        BreakRow{"CharacterWithoutName", "CharactersData/Aiko.json", [](json& j) { j.erase("defaultName"); },
                 "\"defaultName\""},
        // Numbers outside the range stated for their field.
        BreakRow{"NegativePrice", "CarsData/Dodge.json", [](json& j) { j["price"] = -5; },
                 "\"price\": expected 0 to 1000000, got -5"},
        BreakRow{"PriceBeyondAnInteger", "CarsData/Dodge.json", [](json& j) { j["price"] = 9999999999LL; },
                 "\"price\": expected 0 to 1000000, got 9999999999"},
        BreakRow{"ReversedMinMax", "CarsData/Gle.json", [](json& j) { j["enginePowerMinMax"] = {640, 340}; },
                 "\"enginePowerMinMax\": min 640 is above max 340"},
        BreakRow{"ZeroWheelCollider", "CarsData/Tesla.json", [](json& j) { j["wheelColliderSize"][2] = 0; },
                 "\"wheelColliderSize[2]\": expected 0.2 to 1.5, got 0"},
        BreakRow{"HugeWheelSize", "CarsData/X5.json", [](json& j) { j["wheelSizeMinMax"] = {1, 1e39}; },
                 "\"wheelSizeMinMax[1]\": expected 0.5 to 3, got 1e+39"},
        BreakRow{"SliderOutsideItsBounds", "CarsData/X5.json", [](json& j) { j["defaultSizeSliderValue"] = 2.5; },
                 "\"defaultSizeSliderValue\": expected a value within wheelSizeMinMax"},
        BreakRow{"ColourAboveOne", "ColorHolders/G63/Glass.json", [](json& j) { j["defaultColor"][2] = 2; },
                 "\"defaultColor[2]\": expected 0 to 1"},
        BreakRow{"LevelOfNoTime", "PursuitLevelData.json", [](json& j) { j["levels"][1]["levelTimes"][0] = 0; },
                 "\"levels[1].levelTimes[0]\": expected 1 to 3600, got 0"},
        BreakRow{"NegativeAge", "CharactersData/Marcus.json", [](json& j) { j["defaultAge"] = -3; },
                 "\"defaultAge\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrokenAssetsTest, BadSyntaxNamesTheFile) {
    // Opening the stream truncates the file, so this text becomes its whole content. The comma
    // before the closing brace and the brackets left open make it invalid JSON.
    std::ofstream(dir / "GameData.json") << "{ \"gameWorlds\": [ { \"world\": \"Desert\", } ";
    auto result = load();
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("GameData.json: not valid JSON"), std::string::npos) << result.error();
}

// 1e400 is beyond the range of a double, so a json value cannot carry it and edit() is of no use
// here. The file is changed as plain text instead, and the message must still name the field.
TEST_F(BrokenAssetsTest, NumberTooLargeForAnyFieldNamesTheField) {
    std::ifstream in(dir / "CarsData/X5.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Matches the shipped file character for character. A new price for X5 or other spacing stops
    // the test at the next line until this text is adapted.
    const auto at = text.find("\"price\": 12000");
    ASSERT_NE(at, std::string::npos);
    // 14 is the length of the searched text: 7 for the quoted name, 2 for the colon and space, 5
    // for the digits.
    text.replace(at, 14, "\"price\": 1e400");
    std::ofstream(dir / "CarsData/X5.json") << text;
    auto result = load();
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("X5.json: field \"price\": number too large (1e400)"), std::string::npos)
        << result.error();
    EXPECT_TRUE(engine.resources().assetPaths().empty());
}

TEST_F(BrokenAssetsTest, MissingFileIsNamed) {
    fs::remove(dir / "ColorHolders/X5/Disk.json");
    auto result = load();
    ASSERT_FALSE(result.ok());
    // The message has to name both ends of the broken reference: the field that points to the
    // slot, and the file that could not be read.
    EXPECT_NE(result.error().find("\"diskColorHolder\""), std::string::npos) << result.error();
    EXPECT_NE(result.error().find("Disk.json: cannot be read"), std::string::npos) << result.error();
}

TEST_F(BrokenAssetsTest, MissingOptionalFieldsTakeTheNewAssetDefaults) {
    edit("CarsData/Gle.json", [](json& j) {
        for (const char* k : {"defence", "price", "isBoughtByDefault", "camberMinMaxValues", "turboPowerMinMax",
                              "defaultSizeSliderValue", "brakeAssistMinMax", "defaultTyreIndex"})
            j.erase(k);
    });
    ASSERT_TRUE(load().ok());
    auto gle = engine.resources().load<CarData>("CarsData/Gle");
    // A default-constructed CarData supplies the expected values, so an absent field must leave
    // the member as the constructor set it.
    const CarData fresh;
    EXPECT_EQ(gle->defence, fresh.defence);
    EXPECT_EQ(gle->price, 0);
    EXPECT_FALSE(gle->isBoughtByDefault);
    // The outer parentheses keep the commas of the array type and its values from splitting the
    // macro's arguments.
    EXPECT_EQ(gle->camberMinMaxValues, (std::array<int, 2>{-10, 10}));
    EXPECT_EQ(gle->turboPowerMinMax, fresh.turboPowerMinMax);
    EXPECT_EQ(gle->brakeAssistMinMax, fresh.brakeAssistMinMax);
    EXPECT_FLOAT_EQ(gle->defaultSizeSliderValue, 1.5f);
    EXPECT_EQ(gle->defaultTyreIndex, 0);
}

using StartUpTest = DataFixture;

TEST_F(StartUpTest, StartingTheDataLayerCreatesTheProfile) {
    ASSERT_TRUE(startPlayerData(engine.resources(), kAssets).ok());
    EXPECT_EQ(store.getInt("player_first_run", 0), 1);
    EXPECT_EQ(store.getString("sensetivity"), "Fast");
    EXPECT_NE(GameData::instance()->getCurrentCarData(), nullptr);
}

TEST_F(StartUpTest, BrokenContentIsReturnedAndTheProfileNotCreated) {
    auto result = startPlayerData(engine.resources(), kAssets / "no-such-folder");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("G63.json: cannot be read"), std::string::npos) << result.error();
    // Content is loaded before the profile is touched. Otherwise a failed start would already
    // count as the first run.
    EXPECT_FALSE(store.hasKey("player_first_run"));
}

TEST(StartUpOnDisk, FreshDataDirectoryGetsTheFirstRunKeys) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("zd-profile-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // This test does not use DataFixture, so it has to drop singletons left by earlier tests
    // itself.
    forgetSingletons();
    {
        auto opened = zd::SqlitePreferenceStore::open(dir);
        ASSERT_TRUE(opened.ok()) << opened.error();
        zd::ScopedPrefs scoped(**opened);
        zd::Engine engine;
        ASSERT_TRUE(startPlayerData(engine.resources(), kAssets).ok());
        // Runs while the store and engine still exist, so no singleton outlives them. At the
        // closing brace the engine goes first, then the current-store scope, then the store.
        forgetSingletons();
    }
    // A second store over the same folder proves that the keys reached the disk.
    auto reopened = zd::SqlitePreferenceStore::open(dir);
    ASSERT_TRUE(reopened.ok()) << reopened.error();
    EXPECT_EQ((*reopened)->getInt("player_first_run", 0), 1);
    EXPECT_EQ((*reopened)->getString("sensetivity"), "Fast");
    // Releases the store before its folder is deleted, since some platforms refuse to remove open
    // files.
    reopened->reset();
    fs::remove_all(dir);
}

} // namespace
} // namespace ZantorGames::test
