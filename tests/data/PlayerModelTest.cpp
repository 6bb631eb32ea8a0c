/*
 * Checks how PlayerModel maps its properties onto preference keys: type, default, caching and the
 * rules applied on writing. The table in profileKeys() drives two suites, one reading a missing
 * and a stored key per row, the other writing through the setters. freshProfile() drops the cached
 * instance but keeps the store, so a read after it shows what was saved and not what memory still
 * holds. The single tests after the table cover rules a row cannot express, such as clamping,
 * fallbacks and composed key names. The install date is tested through the profile and through
 * InstallDate alone.
 */
#include "DataFixture.h"

#include "data/InstallDate.h"
#include "platform/core/Log.h"

#include <functional>
#include <variant>

namespace ZantorGames::test {
namespace {

using Value = std::variant<int, float, std::string>;

/// One profile key: where it lives, its type and default, and the property over it.
struct KeyRow {
    const char* key;
    // The alternative held here also selects the getter in storedValue(), so it must match the
    // type the key is stored with: 0.5f for a float key, not an int.
    Value def;
    // Must pass the property's own rules unchanged; for quality that means 1 to 3.
    Value sample; ///< a value other than the default
    std::function<Value(PlayerModel&)> read;
    std::function<void(PlayerModel&, const Value&)> write; ///< empty for read-only properties
};

// These three unpack a Value; std::get throws std::bad_variant_access when the row holds another
// type.
int i(const Value& v) { return std::get<int>(v); }
float f(const Value& v) { return std::get<float>(v); }
const std::string& s(const Value& v) { return std::get<std::string>(v); }

// A variant holds one alternative at a time, so exactly one of the three branches stores the
// value.
void storeValue(zd::PreferenceStore& st, const char* key, const Value& v) {
    if (auto* p = std::get_if<int>(&v)) st.setInt(key, *p);
    if (auto* p = std::get_if<float>(&v)) st.setFloat(key, *p);
    if (auto* p = std::get_if<std::string>(&v)) st.setString(key, *p);
}

/// Reads the key with its row's type; a key of another type reads as a sentinel.
Value storedValue(const zd::PreferenceStore& st, const char* key, const Value& like) {
    // The sentinels differ from the defaults and samples in the table, so an absent key cannot
    // pass for a stored one.
    if (std::holds_alternative<int>(like)) return st.getInt(key, -12345);
    if (std::holds_alternative<float>(like)) return st.getFloat(key, -12345.0f);
    return st.getString(key, "<absent>");
}

// Enum properties are saved as their number, so Cars value 3 is compared as the int 3.
template <typename E> Value asInt(E e) { return static_cast<int>(e); }

const std::vector<KeyRow>& profileKeys() {
    using M = PlayerModel;
    // A function-local static is built on first use, which matters because the suites below read
    // the table during static initialisation. "highScore" and "bestScoreOneWay" share one
    // property: it returns the larger of the two keys, so with the other absent each sample comes
    // back as it is.
    static const std::vector<KeyRow> rows = {
        {"sensetivity", std::string(""), std::string("Slow"), [](M& m) -> Value { return m.sensetivity(); },
         [](M& m, const Value& v) { m.setSensetivity(s(v)); }},
        {"money", 5000, 1234, [](M& m) -> Value { return m.money(); }, [](M& m, const Value& v) { m.setMoney(i(v)); }},
        {"selectedCar", 0, 3, [](M& m) { return asInt(m.selectedCar()); },
         [](M& m, const Value& v) { m.setSelectedCar(static_cast<Enums::Cars>(i(v))); }},
        {"carMenuIndex", 0, 4, [](M& m) -> Value { return m.selectedCarIndexInMenu(); },
         [](M& m, const Value& v) { m.setSelectedCarIndexInMenu(i(v)); }},
        {"character", std::string("Nelly"), std::string("Aiko"), [](M& m) -> Value { return m.character(); }, {}},
        {"abs", 1, 0, [](M& m) -> Value { return int(m.abs()); }, [](M& m, const Value& v) { m.setAbs(i(v)); }},
        {"esp", 1, 0, [](M& m) -> Value { return int(m.esp()); }, [](M& m, const Value& v) { m.setEsp(i(v)); }},
        {"tc", 1, 0, [](M& m) -> Value { return int(m.tc()); }, [](M& m, const Value& v) { m.setTc(i(v)); }},
        {"sh", 1, 0, [](M& m) -> Value { return int(m.sh()); }, [](M& m, const Value& v) { m.setSh(i(v)); }},
        {"quality", 2, 3, [](M& m) -> Value { return m.quality(); }, [](M& m, const Value& v) { m.setQuality(i(v)); }},
        {"controlType", 0, 2, [](M& m) { return asInt(m.controlType()); },
         [](M& m, const Value& v) { m.setControlType(static_cast<Enums::ControlType>(i(v))); }},
        {"kmmile", 0, 1, [](M& m) { return asInt(m.kmMile()); },
         [](M& m, const Value& v) { m.setKmMile(static_cast<Enums::SpeedType>(i(v))); }},
        {"soundvolume", 0.5f, 0.8f, [](M& m) -> Value { return m.soundVolume(); },
         [](M& m, const Value& v) { m.setSoundVolume(f(v)); }},
        {"soundoff", 0, 1, [](M& m) -> Value { return int(m.soundOFF()); },
         [](M& m, const Value& v) { m.setSoundOFF(i(v)); }},
        {"_scene_index", 0, 4, [](M& m) -> Value { return m.lastChoosedSceneIndex(); },
         [](M& m, const Value& v) { m.setLastChoosedSceneIndex(i(v)); }},
        {"saved_scene_name_1", 0, 5, [](M& m) { return asInt(m.savedPositionSceneName()); },
         [](M& m, const Value& v) { m.setSavedPositionSceneName(static_cast<Enums::GameWorlds>(i(v))); }},
        {"traffic_scene_index", 0, 1, [](M& m) -> Value { return m.lastChoosedTrafficScene(); },
         [](M& m, const Value& v) { m.setLastChoosedTrafficScene(i(v)); }},
        {"selected_pursuit_type", 0, 2, [](M& m) { return asInt(m.selectedPursuitType()); },
         [](M& m, const Value& v) { m.setSelectedPursuitType(static_cast<Enums::PursuitType>(i(v))); }},
        {"traffic_max_score", 0, 900, [](M& m) -> Value { return m.trafficMaxScore(); },
         [](M& m, const Value& v) { m.setTrafficMaxScore(i(v)); }},
        {"highScore", 0, 77, [](M& m) -> Value { return m.highScore(); }, {}},
        {"bestScoreOneWay", 0, 66, [](M& m) -> Value { return m.highScore(); }, {}},
        {"_firstRace_", 1, 0, [](M& m) -> Value { return int(m.isFirstRace()); },
         [](M& m, const Value& v) { m.setIsFirstRace(i(v)); }},
        {"total_experience", 0, 420, [](M& m) -> Value { return m.totalExperience(); },
         [](M& m, const Value& v) { m.setTotalExperience(i(v)); }},
        {"Buyed_carsIndex", std::string(""), std::string("2"), [](M& m) -> Value { return m.buyedCarsIndex(); },
         [](M& m, const Value& v) { m.setBuyedCarsIndex(s(v)); }},
    };
    return rows;
}

void PrintTo(const KeyRow& row, std::ostream* os) { *os << row.key; }

class ProfileKeyTest : public DataFixture, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(ProfileKeyTest, MissingKeyReadsTheDefault) {
    const KeyRow& row = GetParam();
    // Uses up the first run. Without this call the profile created below would write "Fast" again
    // after the key was deleted, and the "sensetivity" row would not see its empty default.
    freshProfile();
    store.deleteKey(row.key); // the first run writes "sensetivity"
    EXPECT_EQ(row.read(freshProfile()), row.def);
}

TEST_P(ProfileKeyTest, StoredValueIsRead) {
    const KeyRow& row = GetParam();
    // Has to be set before the profile is created, or the first run would replace the sample
    // "Slow" with "Fast".
    store.setInt("player_first_run", 1); // a returning player
    storeValue(store, row.key, row.sample);
    EXPECT_EQ(row.read(freshProfile()), row.sample);
}

// An empty std::function tests as false, so the rows for "character", "highScore" and
// "bestScoreOneWay" are left out; calling their write would throw.
std::vector<KeyRow> writableProfileKeys() {
    std::vector<KeyRow> out;
    for (const auto& row : profileKeys())
        if (row.write) out.push_back(row);
    return out;
}

// Inherits the fixture and the row parameter. googletest ties tests to the suite name, so the
// ProfileKeyTest cases are not repeated for this class.
class ProfileSetterTest : public ProfileKeyTest {};

TEST_P(ProfileSetterTest, SetterWritesKeyWithItsType) {
    const KeyRow& row = GetParam();
    row.write(freshProfile(), row.sample);
    // Reads the store directly to check key and type; the next line reads through a new profile,
    // so a cached value cannot hide a failed write.
    EXPECT_EQ(storedValue(store, row.key, row.def), row.sample);
    EXPECT_EQ(row.read(freshProfile()), row.sample);
}

// Parameterised test names may not contain arbitrary characters, so just letters and digits are
// kept: "_firstRace_" becomes "firstRace". Two keys that differ only in underscores would clash.
std::string rowName(const ::testing::TestParamInfo<KeyRow>& info) {
    std::string n;
    for (char c : std::string(info.param.key))
        if (std::isalnum(static_cast<unsigned char>(c))) n += c;
    return n;
}

INSTANTIATE_TEST_SUITE_P(Profile, ProfileKeyTest, ::testing::ValuesIn(profileKeys()), rowName);
INSTANTIATE_TEST_SUITE_P(Profile, ProfileSetterTest, ::testing::ValuesIn(writableProfileKeys()), rowName);

using PlayerModelTest = DataFixture;

TEST_F(PlayerModelTest, FirstRunRecordsItselfAndSensitivityOnly) {
    PlayerModel& p = PlayerModel::instance();
    EXPECT_EQ(store.getInt("player_first_run", 0), 1);
    EXPECT_EQ(p.sensetivity(), "Fast");
    // Defaults are supplied on reading and not saved, so a missing key still gives 5000 for money
    // and 2 for quality.
    EXPECT_FALSE(store.hasKey("money"));
    EXPECT_FALSE(store.hasKey("quality"));
    EXPECT_EQ(p.money(), 5000);
    EXPECT_EQ(p.quality(), 2);
    EXPECT_TRUE(p.abs() && p.esp() && p.tc() && p.sh());
}

// The first instance() call performs the first run and stores "Fast". The second profile finds
// "player_first_run" set and leaves "Slow" alone.
TEST_F(PlayerModelTest, LaterRunsKeepTheStoredSensitivity) {
    PlayerModel::instance().setSensetivity("Slow");
    EXPECT_EQ(freshProfile().sensetivity(), "Slow");
}

TEST_F(PlayerModelTest, SpendAndEarnMoney) {
    PlayerModel& p = PlayerModel::instance();
    // One more than the balance is refused and changes nothing, while the exact balance is
    // accepted.
    EXPECT_FALSE(p.spendMoney(5001));
    EXPECT_EQ(p.money(), 5000);
    EXPECT_TRUE(p.spendMoney(5000));
    EXPECT_EQ(p.money(), 0);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store.getInt("money", -1), 0);
    p.earnMoney(250);
    p.earnMoney(-50); // no sign check: callers own the amounts
    // 0 + 250 - 50 = 200.
    EXPECT_EQ(store.getInt("money", -1), 200);
}

TEST_F(PlayerModelTest, CachedValuesIgnoreOutsideWrites) {
    PlayerModel& p = PlayerModel::instance();
    // Money and volume are read before the store is changed behind the profile's back, so the
    // later reads must come from memory. A new profile picks up the outside value.
    EXPECT_EQ(p.money(), 5000);
    EXPECT_FLOAT_EQ(p.soundVolume(), 0.5f);
    store.setInt("money", 10);
    store.setFloat("soundvolume", 0.1f);
    store.setString("character", "Viktor");
    EXPECT_EQ(p.money(), 5000);
    EXPECT_FLOAT_EQ(p.soundVolume(), 0.5f);
    EXPECT_EQ(p.character(), "Viktor"); // not cached
    EXPECT_EQ(freshProfile().money(), 10);
}

// Values are limited to 1 to 3: 0 is stored as 1 and 7 as 3.
TEST_F(PlayerModelTest, QualityIsClampedBeforeStoring) {
    PlayerModel& p = PlayerModel::instance();
    p.setQuality(0);
    EXPECT_EQ(store.getInt("quality", -1), 1);
    p.setQuality(7);
    EXPECT_EQ(store.getInt("quality", -1), 3);
}

TEST_F(PlayerModelTest, TrafficMaxScoreOnlyRises) {
    PlayerModel& p = PlayerModel::instance();
    // Neither an equal nor a lower score replaces the stored 300.
    p.setTrafficMaxScore(300);
    p.setTrafficMaxScore(300);
    p.setTrafficMaxScore(120);
    EXPECT_EQ(p.trafficMaxScore(), 300);
}

// The getter takes the larger of the two keys and writes it back to "highScore": 120 and 80 give
// 120, 50 and 80 give 80. The second half uses the same profile instance, so the result is worked
// out anew on each read.
TEST_F(PlayerModelTest, HighScoreFollowsThePackagesBest) {
    store.setInt("bestScoreOneWay", 120);
    store.setInt("highScore", 80);
    EXPECT_EQ(PlayerModel::instance().highScore(), 120);
    EXPECT_EQ(store.getInt("highScore", 0), 120);

    store.setInt("bestScoreOneWay", 50);
    store.setInt("highScore", 80);
    EXPECT_EQ(PlayerModel::instance().highScore(), 80);
    EXPECT_EQ(store.getInt("highScore", 0), 80);
}

TEST_F(PlayerModelTest, SavedWorldFollowsLastChosenUntilSet) {
    PlayerModel& p = PlayerModel::instance();
    p.setLastChoosedSceneIndex(static_cast<int>(Enums::GameWorlds::Military));
    // No saved world exists yet, so the last chosen one stands in. Once Ruins has been set,
    // choosing Mountains no longer affects it.
    EXPECT_EQ(p.savedPositionSceneName(), Enums::GameWorlds::Military);
    p.setSavedPositionSceneName(Enums::GameWorlds::Ruins);
    p.setLastChoosedSceneIndex(static_cast<int>(Enums::GameWorlds::Mountains));
    EXPECT_EQ(p.savedPositionSceneName(), Enums::GameWorlds::Ruins);
}

// The setter adds to the stored text instead of replacing it, so "0" followed by "3" gives "03".
TEST_F(PlayerModelTest, BoughtCarsTextAppends) {
    PlayerModel& p = PlayerModel::instance();
    p.setBuyedCarsIndex("0");
    p.setBuyedCarsIndex("3");
    EXPECT_EQ(store.getString("Buyed_carsIndex"), "03");
}

TEST_F(PlayerModelTest, BoughtFlagByNameAndDodgeAlwaysOwned) {
    PlayerModel& p = PlayerModel::instance();
    // Dodge counts as bought without any key; other cars need their "_is_bought" key set.
    EXPECT_TRUE(p.isBought("Dodge"));
    EXPECT_FALSE(p.isBought("X5"));
    p.setBought("X5");
    EXPECT_EQ(store.getInt("X5_is_bought", 0), 1);
    EXPECT_TRUE(p.isBought("X5"));
}

TEST_F(PlayerModelTest, PositionAndRotationKeysStartWithTheSceneName) {
    PlayerModel& p = PlayerModel::instance();
    p.setPosition("Desert", {1, 2, 3});
    // The quaternion constructor takes w first, so this is w 0.5, x 0.1, y 0.2, z 0.3.
    p.setRotation("Desert", quat(0.5f, 0.1f, 0.2f, 0.3f));
    // Scene name and suffix are joined without a separator.
    EXPECT_FLOAT_EQ(store.getFloat("Desertpos_x"), 1);
    EXPECT_FLOAT_EQ(store.getFloat("Desertpos_z"), 3);
    EXPECT_FLOAT_EQ(store.getFloat("Desertrot_w"), 0.5f);
    EXPECT_FLOAT_EQ(store.getFloat("Desertrot_y"), 0.2f);
    EXPECT_EQ(p.getPosition("Desert"), vec3(1, 2, 3));
    EXPECT_EQ(p.getRotation("Desert"), quat(0.5f, 0.1f, 0.2f, 0.3f));
    EXPECT_EQ(p.getPosition("Ruins"), vec3(0));
    // An unsaved scene gives an all-zero quaternion, which is not the identity rotation.
    EXPECT_EQ(p.getRotation("Ruins"), quat(0, 0, 0, 0));
}

TEST_F(PlayerModelTest, InstallDateIsRecordedOnceAndLogged) {
    using namespace std::chrono;
    // Rounded down to whole seconds, so a recorded date that lacks fractions still compares as not
    // earlier.
    const auto before = floor<seconds>(system_clock::now());
    const auto first = PlayerModel::instance().getInstallDate();
    const std::string text = store.getString("first_installation_datetime_string");
    ASSERT_FALSE(text.empty());
    EXPECT_GE(first, before);

    zd::LogCapture log;
    const auto again = PlayerModel::instance().getInstallDate();
    EXPECT_EQ(store.getString("first_installation_datetime_string"), text);
    // The second call reads the date back from the text, so the two are compared in whole seconds.
    EXPECT_EQ(floor<seconds>(again), floor<seconds>(first));
    EXPECT_TRUE(log.contains("installation date: " + text));
}

TEST_F(PlayerModelTest, UnreadableInstallDateIsReplacedByNow) {
    store.setString("first_installation_datetime_string", "31.12.2024 nonsense");
    const auto now = std::chrono::system_clock::now();
    const auto date = PlayerModel::instance().getInstallDate();
    // A range is needed because the clock moves on between the two readings.
    EXPECT_LT(std::chrono::abs(date - now), std::chrono::seconds(5));
    const std::string replaced = store.getString("first_installation_datetime_string");
    EXPECT_NE(replaced, "31.12.2024 nonsense");
    EXPECT_TRUE(InstallDate::parse(replaced).has_value());
}

TEST(InstallDateText, RoundTripsInTheProcessLocale) {
    using namespace std::chrono;
    // Forty days back, cut to whole seconds so that the comparison after the round trip can be
    // exact.
    const auto when = floor<seconds>(system_clock::now()) - hours(24 * 40);
    const auto parsed = InstallDate::parse(InstallDate::format(when));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, when);
    EXPECT_FALSE(InstallDate::parse("").has_value());
    // The text must be consumed to its end; a valid date with something after it is rejected.
    EXPECT_FALSE(InstallDate::parse(InstallDate::format(when) + " extra").has_value());
}

} // namespace
} // namespace ZantorGames::test
