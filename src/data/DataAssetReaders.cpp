/*
 * Fills the data assets from parsed JSON and refuses content that breaks their rules. Each
 * from_json takes its fields through a JsonFields, then checks what a range cannot express, such
 * as list lengths, order and agreement between fields. The JSON library finds these overloads by
 * argument-dependent lookup, so they must stay in the namespace of their types. readCarFile goes
 * further than the car's from_json, because the colour slots live in files of their own and need a
 * lookup.
 */
#include "data/DataAssetReaders.h"

#include "data/EnumJson.h"
#include "data/Wheels.h"
#include "platform/json/JsonFields.h"

namespace ZantorGames {

using zd::JsonFields;
using zd::Limits;

namespace {

constexpr Limits kUnit{0, 1};               ///< slider positions, colour components, assist strengths
constexpr Limits kMoney{0, 1'000'000};
constexpr Limits kAssist = Limits::pair(0, 1);

// The required ranges are those that start as {0, 0} in CarData and so have no usable default; the
// optional ones start with a working range.
void readRanges(JsonFields& f, CarData& c) {
    f.optional("antiRollMinMax", c.antiRollMinMax, kAssist);
    f.optional("tcDefaultMinMax", c.tcDefaultMinMax, kAssist);
    f.optional("brakeAssistMinMax", c.brakeAssistMinMax, kAssist);
    f.optional("steeringAssistMinMax", c.steeringAssistMinMax, kAssist);
    f.required("wheelSizeMinMax", c.wheelSizeMinMax, Limits::pair(0.5, 3));  // scale of the wheel
    f.optional("bodyHeightMinMax", c.bodyHeightMinMax, Limits::pair(0, 1)); // metres of suspension travel
    f.optional("camberMinMaxValues", c.camberMinMaxValues, Limits::pair(-45, 45)); // degrees
    f.required("enginePowerMinMax", c.enginePowerMinMax, Limits::pair(10, 3000));
    f.optional("turboPowerMinMax", c.turboPowerMinMax, Limits::pair(0, 2));
    f.required("brakesPowerMinMax", c.brakesPowerMinMax, Limits::pair(100, 20000));
    f.required("transmissionPowerMinMax", c.transmissionPowerMinMax, Limits::pair(0.1, 5));
}

// Both lists are indexed by tyre, so each must have exactly Wheels::tyreCount entries. A new tyre
// therefore means a new entry in both lists of every car file.
void readTyreTables(JsonFields& f, CarData& c) {
    f.required("wheelSizeInPercents", c.wheelSizeInPercents, {50, 200});
    f.required("wheelColliderSize", c.wheelColliderSize, {0.2, 1.5}); // metres of radius
    const auto tyres = static_cast<size_t>(Wheels::tyreCount);
    const std::string perTyre = "expected one entry per tyre (" + std::to_string(Wheels::tyreCount) + ")";
    f.check(c.wheelSizeInPercents.size() == tyres, "wheelSizeInPercents", perTyre);
    f.check(c.wheelColliderSize.size() == tyres, "wheelColliderSize", perTyre);
}

// Must run after readRanges: the size default is checked against wheelSizeMinMax, which is still
// {0, 0} in a new CarData and would turn every default down.
void readDefaults(JsonFields& f, CarData& c) {
    f.optional("engineBalance", c.engineBalance, {0, 2}); // drive layout
    f.optional("defaultDiskIndex", c.defaultDiskIndex, {0, Wheels::diskCount - 1});
    f.optional("defaultTyreIndex", c.defaultTyreIndex, {0, Wheels::tyreCount - 1});
    f.optional("defaultSizeSliderValue", c.defaultSizeSliderValue, {0.5, 3});
    // This also covers a file that leaves the field out. The 1.5 from CarData is then checked, so
    // a car with a wheelSizeMinMax of 0.6 to 1.2 has to state its own default.
    f.check(c.defaultSizeSliderValue >= c.wheelSizeMinMax[0] && c.defaultSizeSliderValue <= c.wheelSizeMinMax[1],
            "defaultSizeSliderValue", "expected a value within wheelSizeMinMax");
    f.optional("defaultAntiRoll", c.defaultAntiRoll, kUnit);
    f.optional("defaultTC", c.defaultTC, kUnit);
    f.optional("defaultBrakeAssist", c.defaultBrakeAssist, kUnit);
    f.optional("defaultSteeringAssist", c.defaultSteeringAssist, kUnit);
}

// Resolves the path in one field to a shared slot. The lookup reports trouble as a null pointer
// and a text, which becomes an error on this field of the car file.
void readSlot(JsonFields& f, const char* field, Enums::Colors part, const DataAssetReaders::SlotLookup& slots,
              std::shared_ptr<ColorPickerHolder>& out) {
    std::string path;
    f.required(field, path);
    std::string problem;
    out = slots(path, problem);
    // This call has to leave the function, because the next line dereferences out.
    if (!out) f.fail(field, problem);
    // The slot's colorType is part of its save keys, so a glass slot listed as the body's would
    // store the body paint under the glass keys.
    f.check(out->colorType == part, field,
            "\"" + path + "\" paints the " + std::string(nameOf(out->colorType)) + ", not the " +
                std::string(nameOf(part)));
}

} // namespace

void from_json(const nlohmann::json& j, ColorPickerHolder& slot) {
    JsonFields f(j);
    f.required("carName", slot.carName);
    f.required("colorType", slot.colorType);
    f.required("defaultColor", slot.defaultColor, kUnit);
    f.required("defaultColorPointerPosition", slot.defaultColorPointerPosition, {-400, 400}); // from the wheel's centre
    f.required("defaultSliderValue", slot.defaultSliderValue, kUnit);
}

void from_json(const nlohmann::json& j, CarFigures& figures) {
    JsonFields f(j);
    f.required("zeroToHundred", figures.zeroToHundred, {1, 60}); // s
    f.required("topSpeed", figures.topSpeed, {30, 500});         // km/h
    f.required("stopping", figures.stopping, {10, 200});         // m
}

void from_json(const nlohmann::json& j, CarData& car) {
    JsonFields f(j);
    f.required("carName", car.carName);
    // The name begins the car's save keys, so cars with an empty name would share one saved state.
    f.check(!car.carName.empty(), "carName", "must not be empty");
    f.optional("car", car.car);
    f.optional("price", car.price, kMoney);
    f.optional("isBoughtByDefault", car.isBoughtByDefault);
    f.optional("defence", car.defence, {0, 90}); // per cent of arena damage taken off
    // Optional as a whole, but once present all three numbers are required. Left out,
    // zeroToHundred stays 0, the mark for "not measured", which is why a stated time starts at 1.
    f.optional("figures", car.figures);
    readRanges(f, car);
    readTyreTables(f, car);
    readDefaults(f, car);
}

void from_json(const nlohmann::json& j, GameWorld& world) {
    JsonFields f(j);
    f.required("world", world.world);
    f.required("showName", world.showName);
    f.optional("sprite", world.sprite);
}

void from_json(const nlohmann::json& j, GameData& data) {
    JsonFields f(j);
    f.required("gameWorlds", data.gameWorlds);
    // The free-roam page takes an entry's position for its world.
    for (size_t i = 0; i < data.gameWorlds.size(); ++i)
        f.check(static_cast<size_t>(data.gameWorlds[i].world) == i, "gameWorlds[" + std::to_string(i) + "].world",
                "expected \"" + std::string(nameOf(static_cast<Enums::GameWorlds>(i))) +
                    "\": the list is in the order of the worlds");
}

void from_json(const nlohmann::json& j, CarPursuitLevel& entry) {
    JsonFields f(j);
    const auto maxLevel = static_cast<size_t>(PursuitLevelData::MaxLevel());
    f.required("carName", entry.carName);
    f.required("levelTimes", entry.level.levelTimes, {1, 3600}); // seconds
    f.required("moneyBonuses", entry.level.moneyBonuses, kMoney);
    // There is one more time than there are bonuses: with a MaxLevel() of 10, a car needs 11 times
    // and 10 bonuses.
    f.check(entry.level.levelTimes.size() == maxLevel + 1, "levelTimes",
            "expected " + std::to_string(maxLevel + 1) + " level times");
    f.check(entry.level.moneyBonuses.size() == maxLevel, "moneyBonuses",
            "expected " + std::to_string(maxLevel) + " money bonuses");
}

void from_json(const nlohmann::json& j, PursuitLevelData& data) {
    JsonFields f(j);
    f.required("levels", data.levels);
    f.required("worlds", data.worlds);
    f.check(data.worlds.size() == static_cast<size_t>(enumCount<Enums::PursuitType>()), "worlds",
            "expected one world per difficulty (Easy, Normal, Hard)");
    // Looks up each car by its member name, so a car added to Enums::Cars makes this file fail
    // until it has an entry in levels.
    for (int c = 0; c < enumCount<Enums::Cars>(); ++c) {
        const auto name = nameOf(static_cast<Enums::Cars>(c));
        f.check(data[name] != nullptr, "levels", "no entry for the car \"" + std::string(name) + "\"");
    }
}

void from_json(const nlohmann::json& j, CounterData& data) {
    JsonFields f(j);
    f.required("numSprites", data.numSprites);
    f.required("sounds", data.sounds);
    // A step's picture and sound share an index, so both lists need the same length.
    const auto steps = static_cast<size_t>(CounterData::stepCount);
    const std::string four = "expected " + std::to_string(CounterData::stepCount) + " entries, one per step";
    f.check(data.numSprites.size() == steps, "numSprites", four);
    f.check(data.sounds.size() == steps, "sounds", four);
}

void from_json(const nlohmann::json& j, CharacterData& data) {
    JsonFields f(j);
    f.required("defaultName", data.defaultName);
    // The character's save keys begin with this name; with an empty one, characters would share
    // keys such as "_nickname".
    f.check(!data.defaultName.empty(), "defaultName", "must not be empty");
    f.optional("defaultCounrty", data.defaultCounrty);
    f.optional("defaultAge", data.defaultAge, {0, 150});
}

namespace DataAssetReaders {

// Reads the plain fields through from_json first, then goes back to the same JSON for the four
// slot paths.
void readCarFile(const nlohmann::json& j, CarData& car, Enums::Cars expected, const SlotLookup& slots) {
    j.get_to(car);
    JsonFields f(j);
    // A file that leaves out "car" keeps the default G63, so it passes only when G63 is the
    // expected car.
    f.check(car.car == expected, "car",
            "expected \"" + std::string(nameOf(expected)) + "\", the car the file is named after");
    readSlot(f, "bodyColorHolder", Enums::Colors::Body, slots, car.bodyColorHolder);
    readSlot(f, "glassColorHolder", Enums::Colors::Glass, slots, car.glassColorHolder);
    readSlot(f, "caliperColorHolder", Enums::Colors::Caliper, slots, car.caliperColorHolder);
    readSlot(f, "diskColorHolder", Enums::Colors::Disk, slots, car.diskColorHolder);
}

} // namespace DataAssetReaders
} // namespace ZantorGames
