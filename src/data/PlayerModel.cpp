/*
 * Keeps the player's profile in the preference store, with car and scene names forming part of
 * some keys. Some values are also cached in the object, where -1 means not read yet. Their setters
 * update cache and store together, so a change made to such a key elsewhere can go unseen until
 * resetInstance. The single instance is built on first use, and building it also records the first
 * run.
 */
#include "data/PlayerModel.h"

#include "data/InstallDate.h"
#include "data/StoredValues.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace ZantorGames {
namespace {

std::unique_ptr<PlayerModel>& slot() {
    static std::unique_ptr<PlayerModel> profile;
    return profile;
}

zd::PreferenceStore& store() { return zd::prefs(); }

std::string key(std::string_view name, std::string_view suffix) {
    std::string k(name);
    k += suffix;
    return k;
}

constexpr const char* kInstallDateKey = "first_installation_datetime_string";
// Upper bound for stored car numbers. A car added after X5 needs this raised, or its number falls
// outside the range given to the reads.
constexpr int kLastCar = int(Enums::Cars::X5);
// Free roam plays the open worlds; the arena is not one of them.
constexpr int kLastOpenWorld = int(Enums::GameWorlds::Mountains);

} // namespace

PlayerModel& PlayerModel::instance() {
    auto& p = slot();
    if (!p) p.reset(new PlayerModel());
    return *p;
}

// Destroys the instance, so a reference obtained earlier from instance() must not be used
// afterwards.
void PlayerModel::resetInstance() { slot().reset(); }

PlayerModel::PlayerModel() {
    // The flag is written once per store, so the starting "Fast" does not replace a choice the
    // player makes later.
    if (store().getInt("player_first_run", 0) != 0) return;
    store().setInt("player_first_run", 1);
    setSensetivity("Fast");
}

// Goes to the store while the cache holds -1, the unread mark. Once a read or a setter has put
// another value there, the store is no longer consulted.
int PlayerModel::cachedInt(int& cache, std::string_view k, int def, int min, int max) {
    if (cache == -1) cache = storedInt(k, def, min, max);
    return cache;
}

std::string PlayerModel::sensetivity() const { return store().getString("sensetivity", ""); }
void PlayerModel::setSensetivity(std::string_view value) { store().setString("sensetivity", value); }

// With no stored money the balance starts at 5000.
int PlayerModel::money() { return cachedInt(_money, "money", 5000, 0); }
void PlayerModel::setMoney(int value) {
    _money = value;
    store().setInt("money", value);
}
void PlayerModel::earnMoney(int value) { setMoney(money() + value); }
// An exact balance is enough: with 5000, spending 5000 succeeds and leaves 0, while 5001 is
// refused before anything is written.
bool PlayerModel::spendMoney(int value) {
    if (money() < value) return false;
    setMoney(money() - value);
    return true;
}

Enums::Cars PlayerModel::selectedCar() const { return static_cast<Enums::Cars>(storedInt("selectedCar", 0, 0, kLastCar)); }
void PlayerModel::setSelectedCar(Enums::Cars car) { store().setInt("selectedCar", static_cast<int>(car)); }

int PlayerModel::selectedCarIndexInMenu() { return cachedInt(_selectedCarIndexInMenu, "carMenuIndex", 0, 0, kLastCar); }
// The cache is handed back without a range check, so the index given must already lie in
// 0..kLastCar.
void PlayerModel::setSelectedCarIndexInMenu(int index) {
    _selectedCarIndexInMenu = index;
    store().setInt("carMenuIndex", index);
}

std::string PlayerModel::character() const { return store().getString("character", "Nelly"); }

bool PlayerModel::abs() const { return store().getBool("abs", true); }
void PlayerModel::setAbs(bool on) { store().setBool("abs", on); }
bool PlayerModel::esp() const { return store().getBool("esp", true); }
void PlayerModel::setEsp(bool on) { store().setBool("esp", on); }
bool PlayerModel::tc() const { return store().getBool("tc", true); }
void PlayerModel::setTc(bool on) { store().setBool("tc", on); }
bool PlayerModel::sh() const { return store().getBool("sh", true); }
void PlayerModel::setSh(bool on) { store().setBool("sh", on); }

int PlayerModel::quality() const { return storedInt("quality", 2, 1, 3); }
// A request for 7 is stored as 3 and one for 0 as 1. This is the same range GameData::setQuality
// accepts.
void PlayerModel::setQuality(int value) { store().setInt("quality", std::clamp(value, 1, 3)); }

Enums::ControlType PlayerModel::controlType() const {
    // Wheel serves as the last control type here; one added after it needs this bound raised.
    return static_cast<Enums::ControlType>(storedInt("controlType", 0, 0, int(Enums::ControlType::Wheel)));
}
void PlayerModel::setControlType(Enums::ControlType type) { store().setInt("controlType", static_cast<int>(type)); }
Enums::SpeedType PlayerModel::kmMile() const {
    return static_cast<Enums::SpeedType>(storedInt("kmmile", 0, 0, int(Enums::SpeedType::MILE)));
}
void PlayerModel::setKmMile(Enums::SpeedType type) { store().setInt("kmmile", static_cast<int>(type)); }

float PlayerModel::soundVolume() {
    // The mark is assigned as exactly -1.0f, so comparing with == is reliable, and it lies outside
    // 0..1, so no valid volume is taken for unread.
    if (_soundVolume == -1.0f) _soundVolume = storedFloat("soundvolume", 0.5f, 0, 1);
    return _soundVolume;
}
void PlayerModel::setSoundVolume(float volume) {
    _soundVolume = volume;
    store().setFloat("soundvolume", volume);
}
// The full int range is let through, so a non-zero number means sound off. A stored -1 equals the
// unread mark and is just read again on each call, with the same answer.
bool PlayerModel::soundOFF() { return cachedInt(_soundOFF, "soundoff", 0, INT_MIN, INT_MAX) != 0; }
void PlayerModel::setSoundOFF(bool off) {
    _soundOFF = off ? 1 : 0;
    // Saved as a bool though soundOFF loads it as an int, so the two forms must stay
    // interchangeable in the store.
    store().setBool("soundoff", off);
}

bool PlayerModel::touchControlsAlways() { return cachedInt(_touchControlsAlways, "touch_controls_always", 0, 0, 1) != 0; }
void PlayerModel::setTouchControlsAlways(bool always) {
    _touchControlsAlways = always ? 1 : 0;
    store().setBool("touch_controls_always", always);
}

int PlayerModel::lastChoosedSceneIndex() { return cachedInt(_lastChoosedSceneIndex, "_scene_index", 0, 0, kLastOpenWorld); }
void PlayerModel::setLastChoosedSceneIndex(int index) {
    _lastChoosedSceneIndex = index;
    store().setInt("_scene_index", index);
}
Enums::GameWorlds PlayerModel::savedPositionSceneName() {
    return static_cast<Enums::GameWorlds>(storedInt("saved_scene_name_1", lastChoosedSceneIndex(), 0, kLastOpenWorld));
}
void PlayerModel::setSavedPositionSceneName(Enums::GameWorlds world) {
    store().setInt("saved_scene_name_1", static_cast<int>(world));
}
int PlayerModel::lastChoosedTrafficScene() {
    return cachedInt(_lastChoosedTrafficScene, "traffic_scene_index", 0, 0, int(Enums::TrafficMode::Sunny));
}
void PlayerModel::setLastChoosedTrafficScene(int scene) {
    _lastChoosedTrafficScene = scene;
    store().setInt("traffic_scene_index", scene);
}
Enums::PursuitType PlayerModel::selectedPursuitType() const {
    return static_cast<Enums::PursuitType>(storedInt("selected_pursuit_type", 0, 0, int(Enums::PursuitType::Hard)));
}
void PlayerModel::setSelectedPursuitType(Enums::PursuitType type) {
    store().setInt("selected_pursuit_type", static_cast<int>(type));
}

int PlayerModel::trafficMaxScore() const { return storedInt("traffic_max_score", 0, 0); }
void PlayerModel::setTrafficMaxScore(int score) {
    // An equal score writes nothing.
    if (score > trafficMaxScore()) store().setInt("traffic_max_score", score);
}
int PlayerModel::highScore() const {
    // The traffic package keeps its own best; ours follows it upward.
    const int packageBest = storedInt("bestScoreOneWay", 0, 0);
    // With 300 stored here and 450 from the package, 450 is copied over and returned; with 500 and
    // 450 nothing is written. The method is const, yet calling it can change the store.
    if (storedInt("highScore", 0, 0) < packageBest) store().setInt("highScore", packageBest);
    return storedInt("highScore", 0, 0);
}
bool PlayerModel::isFirstRace() const { return store().getBool("_firstRace_", true); }
void PlayerModel::setIsFirstRace(bool first) { store().setBool("_firstRace_", first); }
int PlayerModel::totalExperience() const { return storedInt("total_experience", 0, 0); }
void PlayerModel::setTotalExperience(int value) { store().setInt("total_experience", value); }
std::string PlayerModel::buyedCarsIndex() const { return store().getString("Buyed_carsIndex", ""); }
void PlayerModel::setBuyedCarsIndex(std::string_view value) {
    // With "1," stored, passing "2," leaves "1,2,". Callers supply their own separator and pass
    // just the new part, not the whole list.
    store().setString("Buyed_carsIndex", buyedCarsIndex() + std::string(value));
}

bool PlayerModel::isBought(std::string_view carName) const {
    // This car is owned without a stored flag, so a fresh profile already has it. Others need
    // their own key, such as "X5_is_bought".
    if (carName == "Dodge") return true;
    return store().getBool(key(carName, "_is_bought"), false);
}
void PlayerModel::setBought(std::string_view carName) { store().setBool(key(carName, "_is_bought"), true); }

vec3 PlayerModel::getPosition(std::string_view scene) const {
    // The scene name is joined to the axis without a separator, as in "Desertpos_x". setPosition
    // must build the same keys. A scene with nothing saved gives the origin.
    return {storedFloat(key(scene, "pos_x"), 0), storedFloat(key(scene, "pos_y"), 0), storedFloat(key(scene, "pos_z"), 0)};
}
void PlayerModel::setPosition(std::string_view scene, vec3 value) {
    store().setFloat(key(scene, "pos_x"), value.x);
    store().setFloat(key(scene, "pos_y"), value.y);
    store().setFloat(key(scene, "pos_z"), value.z);
}
quat PlayerModel::getRotation(std::string_view scene) const {
    // glm's quaternion constructor takes w first.
    return quat(storedFloat(key(scene, "rot_w"), 0, -1, 1), storedFloat(key(scene, "rot_x"), 0, -1, 1),
                storedFloat(key(scene, "rot_y"), 0, -1, 1), storedFloat(key(scene, "rot_z"), 0, -1, 1));
}
// The key names must match those in getRotation, which reads each part with the range -1..1 that a
// unit quaternion's components lie in.
void PlayerModel::setRotation(std::string_view scene, quat value) {
    store().setFloat(key(scene, "rot_x"), value.x);
    store().setFloat(key(scene, "rot_y"), value.y);
    store().setFloat(key(scene, "rot_z"), value.z);
    store().setFloat(key(scene, "rot_w"), value.w);
}

PlayerModel::DateTime PlayerModel::getInstallDate() const {
    // Empty text fails to parse too, so a first call and unreadable text take the same path below
    // and overwrite the key.
    if (auto stored = InstallDate::parse(store().getString(kInstallDateKey, ""))) {
        zd::log::info("installation date: {}", InstallDate::format(*stored));
        return *stored;
    }
    // Nothing stored, or written under another locale: start again from now.
    const auto now = std::chrono::system_clock::now();
    store().setString(kInstallDateKey, InstallDate::format(now));
    // Keeps its fraction of a second, while the stored text does not, so later calls can differ
    // from this result by under a second.
    return now;
}

} // namespace ZantorGames
