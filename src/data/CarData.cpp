/*
 * Keeps one car's purchase, wheels, tuning, colours and records, with the values in the preference
 * store under keys that key() builds from a suffix. Reads pass a default and, for many values, the
 * allowed range. Several sliders are stored twice, once as the slider's position and once as the
 * value worked out from it, such as a height, an angle or a power. Their setters write both, so a
 * change to one key alone would leave the garage and the car disagreeing.
 */
#include "data/CarData.h"

#include "data/StoredValues.h"
#include "data/Wheels.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

#include <algorithm>

namespace ZantorGames {
namespace {

using Enums::Sliders;

// Does not clamp, so a t outside 0..1 lands outside the range. A range may also run downwards: {4,
// 2} at 0.25 gives 3.5.
float lerp(const Range& r, float t) { return r[0] + (r[1] - r[0]) * t; }

// These suffixes are part of the keys of saved settings, so they must keep their exact spelling or
// stored values are no longer found. A slider without a suffix gives nullptr, which sliderKey
// turns into an empty key.
const char* sliderSuffix(Sliders s) {
    switch (s) {
    case Sliders::WheelSize: return "_wheelvalue";
    case Sliders::FrontHeight: return "_bodyFrontHeightvalue";
    case Sliders::BackHeight: return "_bodyBackHeightvalue";
    case Sliders::WheelThickness: return "_wheelThickvalue";
    case Sliders::SuspensionBalance: return "_suspensionBalance";
    case Sliders::Suspension: return "_suspension";
    case Sliders::AntiRoll: return "_antiRoll";
    case Sliders::TC: return "_tc";
    case Sliders::BrakeAssist: return "_breakeAssist";
    case Sliders::SteeringAssist: return "_steeringAssist";
    case Sliders::EngineBalance: return "_engineBalance";
    case Sliders::BrakeBalance: return "_brakeBalance";
    case Sliders::EnginePower: return "_enginePower";
    case Sliders::Turbo: return "_turboPower";
    case Sliders::Brakes: return "_brakesPower";
    case Sliders::Transmission: return "_transmissionPower";
    case Sliders::Camber: return "_wheelCambervalue";
    }
    return nullptr;
}

zd::PreferenceStore& store() { return zd::prefs(); }

// The two ends of a range may come in either order for interpolation, but the stored-value reads
// take the lower bound first.
float lowest(const Range& r) { return std::min(r[0], r[1]); }
float highest(const Range& r) { return std::max(r[0], r[1]); }

// The model paths of the catalogue, the only ones a stored disk or tyre path may name.
std::vector<std::string> modelPaths(const std::map<std::string, Wheel>& parts) {
    std::vector<std::string> paths;
    for (const auto& [name, wheel] : parts) paths.push_back(wheel.wheelObjectPath);
    return paths;
}

} // namespace

bool CarData::isBought() const {
    // A stored 0 does not settle the matter: a car that is bought by default stays bought even
    // after setBought(false).
    if (store().getInt(key("_bought_"), 0) == 1) return true;
    return isBoughtByDefault;
}
void CarData::setBought(bool bought) { store().setInt(key("_bought_"), bought ? 1 : 0); }

int CarData::diskIndex() const { return storedInt(key("_disk_index"), defaultDiskIndex, 0, Wheels::diskCount - 1); }
void CarData::setDiskIndex(int index) { store().setInt(key("_disk_index"), index); }

int CarData::tyreIndex() {
    // A tyre needs its entry in both per-tyre tables, or the wheel gets no size.
    const int tyres = std::min({Wheels::tyreCount, int(wheelColliderSize.size()), int(wheelSizeInPercents.size())});
    // -1 marks a cache not yet filled; later calls skip the store. With 10 tyres but tables of 8
    // and 9 entries, the range passed is 0 to 7.
    if (cachedTyreIndex == -1) cachedTyreIndex = storedInt(key("_tyre_index"), defaultTyreIndex, 0, tyres - 1);
    return cachedTyreIndex;
}
void CarData::setTyreIndex(int index) {
    // The cache has to change with the store, or tyreIndex would go on returning the old tyre.
    cachedTyreIndex = index;
    store().setInt(key("_tyre_index"), index);
}

std::string CarData::selectedCarDiskPath() const {
    // Built on the first call and shared by all cars, so disks added to the catalogue after that
    // are not accepted here. With a default index of 3 the fallback is Wheels/Prefabs/Disk_3.
    static const std::vector<std::string> paths = modelPaths(Wheels::Instance().disks);
    return storedChoice(key("_disk_"), "Wheels/Prefabs/Disk_" + std::to_string(defaultDiskIndex), paths);
}
void CarData::setSelectedCarDiskPath(const std::string& path) { store().setString(key("_disk_"), path); }
std::string CarData::selectedCarTyrePath() const {
    static const std::vector<std::string> paths = modelPaths(Wheels::Instance().tyres);
    return storedChoice(key("_tyre_"), "Wheels/Prefabs/Tyre_" + std::to_string(defaultTyreIndex), paths);
}
void CarData::setSelectedCarTyrePath(const std::string& path) { store().setString(key("_tyre_"), path); }

float CarData::frontBodyHeight() const {
    return storedFloat(key("front_height"), 0, lowest(bodyHeightMinMax), highest(bodyHeightMinMax));
}
float CarData::backBodyHeight() const {
    return storedFloat(key("back_height"), 0, lowest(bodyHeightMinMax), highest(bodyHeightMinMax));
}
// The thickness is the slider's 0..1 plus one.
float CarData::wheelThickness() const { return storedFloat(key("wheel_thickness"), 1, 1, 2); }
// An angle in degrees, not the slider's position, which has its own key; setWheelChambers writes
// the two together.
float CarData::wheelCambers() const {
    const Range degrees{float(camberMinMaxValues[0]), float(camberMinMaxValues[1])};
    return storedFloat(key("wheel_cambers"), 0.5f, lowest(degrees), highest(degrees));
}
void CarData::setWheelCambers(float degrees) { store().setFloat(key("wheel_cambers"), degrees); }

float CarData::wheelRootSize() const {
    // The range is applied here and again when writing. std::clamp requires the lower bound first,
    // so wheelSizeMinMax has to be in ascending order.
    return std::clamp(storedFloat(key("wheel_root_scale"), defaultSizeSliderValue), wheelSizeMinMax[0],
                      wheelSizeMinMax[1]);
}
void CarData::setWheelRootSize(float size) {
    store().setFloat(key("wheel_root_scale"), std::clamp(size, wheelSizeMinMax[0], wheelSizeMinMax[1]));
}

float CarData::wheelRadius() const {
    // Until a radius is stored, the default tyre's collider size stands in. A negative index
    // becomes a huge size_t and fails the bounds check like one too large, giving 0.
    const auto i = static_cast<size_t>(defaultTyreIndex);
    return storedFloat(key("wheel_radius"), i < wheelColliderSize.size() ? wheelColliderSize[i] : 0, 0);
}
void CarData::setWheelRadius(float radius) { store().setFloat(key("wheel_radius"), radius); }
float CarData::wheelParentSize() const {
    const auto i = static_cast<size_t>(defaultTyreIndex);
    // The table holds percentages while the stored value is a scale factor, hence the division.
    return storedFloat(key("wheel_parent_scale"), i < wheelSizeInPercents.size() ? wheelSizeInPercents[i] / 100 : 0, 0);
}
void CarData::setWheelParentSize(float scale) { store().setFloat(key("wheel_parent_scale"), scale); }

void CarData::keepBest(const char* suffix, int value) {
    // A record can only rise: with 120 stored, 90 leaves it at 120 and 150 replaces it. Callers
    // can therefore pass each new result without comparing first.
    store().setInt(key(suffix), std::max(storedInt(key(suffix), 0, 0), value));
}
int CarData::maxDriftCount() const { return storedInt(key("_drift_"), 0, 0); }
void CarData::setMaxDriftCount(int count) { keepBest("_drift_", count); }
int CarData::maxJumpCount() const { return storedInt(key("_jump_"), 0, 0); }
void CarData::setMaxJumpCount(int count) { keepBest("_jump_", count); }
int CarData::maxSpeedCount() const { return storedInt(key("_maxSpeed_"), 0, 0); }
void CarData::setMaxSpeedCount(int speed) { keepBest("_maxSpeed_", speed); }

std::string CarData::sliderKey(Sliders sliderType) const {
    const char* suffix = sliderSuffix(sliderType);
    // An empty key means the slider is not stored; both slider accessors test for it before
    // touching the store.
    return suffix ? key(suffix) : std::string();
}

// Defaults are slider positions on the scale that sliderRange gives, not the values derived from
// them. Sliders not listed start at 0.
float CarData::sliderDefault(Sliders s) const {
    switch (s) {
    case Sliders::WheelSize: return defaultSizeSliderValue;
    case Sliders::SuspensionBalance:
    case Sliders::BrakeBalance:
    case Sliders::Camber: return 0.5f;
    case Sliders::Suspension: return 1;
    case Sliders::AntiRoll: return defaultAntiRoll;
    case Sliders::TC: return defaultTC;
    case Sliders::BrakeAssist: return defaultBrakeAssist;
    case Sliders::SteeringAssist: return defaultSteeringAssist;
    case Sliders::EngineBalance: return engineBalance;
    default: return 0;
    }
}

Range CarData::sliderRange(Sliders s) const {
    switch (s) {
    // This slider carries the wheel size itself rather than a 0..1 fraction, so its bounds come
    // from the car.
    case Sliders::WheelSize: return {lowest(wheelSizeMinMax), highest(wheelSizeMinMax)};
    case Sliders::EngineBalance: return {0, 2};
    default: return {0, 1};
    }
}

float CarData::getCarSettingsSliderValue(Sliders sliderType) const {
    const std::string k = sliderKey(sliderType);
    if (k.empty()) return 0;
    const Range r = sliderRange(sliderType);
    return storedFloat(k, sliderDefault(sliderType), r[0], r[1]);
}

void CarData::setCarSettingsSliderValue(float value, Sliders sliderType) {
    const std::string k = sliderKey(sliderType);
    // Written as given; the slider's range comes into play only when the value is read back.
    if (!k.empty()) store().setFloat(k, value);
}

// These four assists store only the slider's position and work out the value on each read, so a
// changed range takes effect without rewriting anything. With a range of {1000, 5000}, a slider at
// 0.25 gives 2000.
float CarData::getAntiRoll() const { return lerp(antiRollMinMax, getCarSettingsSliderValue(Sliders::AntiRoll)); }
float CarData::getTC() const { return lerp(tcDefaultMinMax, getCarSettingsSliderValue(Sliders::TC)); }
float CarData::getBrakeAssist() const {
    return lerp(brakeAssistMinMax, getCarSettingsSliderValue(Sliders::BrakeAssist));
}
float CarData::getSteeringAssist() const {
    return lerp(steeringAssistMinMax, getCarSettingsSliderValue(Sliders::SteeringAssist));
}

float CarData::mapToBodyHeight(float sliderValue, const char* heightSuffix, Sliders slider) {
    const float height = lerp(bodyHeightMinMax, sliderValue);
    store().setFloat(key(heightSuffix), height);
    setCarSettingsSliderValue(sliderValue, slider);
    return height;
}
float CarData::setFrontBodyHeight(float sliderValue) {
    return mapToBodyHeight(sliderValue, "front_height", Sliders::FrontHeight);
}
float CarData::setBackBodyHeight(float sliderValue) {
    return mapToBodyHeight(sliderValue, "back_height", Sliders::BackHeight);
}

float CarData::setWheelThickness(float sliderValue, bool saveData) {
    const float thickness = sliderValue + 1;
    // With saveData false the caller only gets the thickness, and neither key changes. A slider at
    // 0.3 gives 1.3.
    if (saveData) {
        store().setFloat(key("wheel_thickness"), thickness);
        setCarSettingsSliderValue(sliderValue, Sliders::WheelThickness);
    }
    return thickness;
}

float CarData::setWheelChambers(float sliderValue) {
    const Range degrees{static_cast<float>(camberMinMaxValues[0]), static_cast<float>(camberMinMaxValues[1])};
    // With limits of -10 and 10, a slider at 0.75 gives 5 degrees.
    const float angle = lerp(degrees, sliderValue);
    setWheelCambers(angle);
    setCarSettingsSliderValue(sliderValue, Sliders::Camber);
    return angle;
}

// Maps a 0..1 fill to the car's own range for that part and stores the result beside the slider's
// position. With {200, 600}, a fill of 0.5 gives 400.
float CarData::carPowerAttributes(float imageFillAmount, Sliders technical) {
    const Range* range = nullptr;
    const char* valueSuffix = nullptr;
    switch (technical) {
    case Sliders::EnginePower: range = &enginePowerMinMax, valueSuffix = "engine_power"; break;
    case Sliders::Turbo: range = &turboPowerMinMax, valueSuffix = "turbo_power"; break;
    case Sliders::Brakes: range = &brakesPowerMinMax, valueSuffix = "brakes_power"; break;
    case Sliders::Transmission: range = &transmissionPowerMinMax, valueSuffix = "transmission_power"; break;
    // Leaving here keeps the null range and suffix from being used below, and nothing is stored.
    default:
        zd::log::warning("{}: {} is not a power slider", carName, nameOf(technical));
        return 0;
    }
    const float value = lerp(*range, imageFillAmount);
    store().setFloat(key(valueSuffix), value);
    setCarSettingsSliderValue(imageFillAmount, technical);
    return value;
}

WheelSizeValues CarData::wheelSize(float sliderValue, int wheelIndex) {
    // -1 asks for the tyre now fitted.
    if (wheelIndex == -1) wheelIndex = tyreIndex();
    const auto i = static_cast<size_t>(wheelIndex);
    // Both tables are indexed below, so a tyre missing from either one gets zero sizes and a
    // logged error.
    if (wheelIndex < 0 || i >= wheelColliderSize.size() || i >= wheelSizeInPercents.size()) {
        zd::log::error("{}: no wheel sizes for tyre {}", carName, wheelIndex);
        return {sliderValue, 0, 0};
    }
    // The table's collider size belongs to the slider's upper end and shrinks in proportion: 0.36
    // with a maximum of 1.2 and the slider at 1.0 gives 0.3. The scale from the percentage table
    // ignores the slider. The maximum must not be 0.
    return {sliderValue, wheelColliderSize[i] * sliderValue / wheelSizeMinMax[1], wheelSizeInPercents[i] / 100};
}

int CarData::getAlreadySelectedCarDiskTyreSiblingIndex(DiskOrTyre diskOrTyre) {
    return diskOrTyre == DiskOrTyre::Tyre ? tyreIndex() : diskIndex();
}

// Changes only the index. The model path has its own key, so whoever fits another disk or tyre has
// to set the path as well.
void CarData::setAlreadySelectedCarDiskTyreSiblingIndex(int siblingIndex, DiskOrTyre diskOrTyre) {
    if (diskOrTyre == DiskOrTyre::Tyre)
        setTyreIndex(siblingIndex);
    else
        setDiskIndex(siblingIndex);
}

// Gives nullptr when the slot is empty or the value matches no case, so each caller checks before
// use.
ColorPickerHolder* CarData::getColorHolder(Enums::Colors colorType) const {
    switch (colorType) {
    case Enums::Colors::Body: return bodyColorHolder.get();
    case Enums::Colors::Glass: return glassColorHolder.get();
    case Enums::Colors::Caliper: return caliperColorHolder.get();
    case Enums::Colors::Disk: return diskColorHolder.get();
    }
    return nullptr;
}

// Without a slot the colour calls read the neutral values and write nothing.
vec4 CarData::getCarSpecificColor(Enums::Colors colorType) const {
    auto* h = getColorHolder(colorType);
    return h ? h->color() : vec4(1);
}
void CarData::setCarSpecificColor(Enums::Colors colorType, vec4 color) {
    if (auto* h = getColorHolder(colorType)) h->setColor(color);
}
vec2 CarData::getColorPickerPointerPosition(Enums::Colors colorPickerType) const {
    auto* h = getColorHolder(colorPickerType);
    return h ? h->colorPickerPointerPosition() : vec2(0);
}
void CarData::setColorPickerPointerPosition(Enums::Colors colorPickerType, vec2 position) {
    if (auto* h = getColorHolder(colorPickerType)) h->setColorPickerPointerPosition(position);
}
float CarData::getColorPickerSliderPointerPosition(Enums::Colors colorPickerType) const {
    auto* h = getColorHolder(colorPickerType);
    return h ? h->colorPickerSliderPointerPosition() : 0;
}
void CarData::setColorPickerSliderPointerPosition(Enums::Colors colorPickerType, float value) {
    if (auto* h = getColorHolder(colorPickerType)) h->setColorPickerSliderPointerPosition(value);
}

} // namespace ZantorGames
