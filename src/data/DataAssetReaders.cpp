#include "data/DataAssetReaders.h"

#include "data/Wheels.h"

#include <fstream>
#include <sstream>

namespace ZantorGames::DataAssetReaders {
namespace {

void readRanges(JsonFields& f, CarData& c) {
    f.optional("antiRollMinMax", c.antiRollMinMax);
    f.optional("tcDefaultMinMax", c.tcDefaultMinMax);
    f.optional("brakeAssistMinMax", c.brakeAssistMinMax);
    f.optional("steeringAssistMinMax", c.steeringAssistMinMax);
    f.required("wheelSizeMinMax", c.wheelSizeMinMax);
    f.optional("bodyHeightMinMax", c.bodyHeightMinMax);
    f.optional("camberMinMaxValues", c.camberMinMaxValues);
    f.required("enginePowerMinMax", c.enginePowerMinMax);
    f.optional("turboPowerMinMax", c.turboPowerMinMax);
    f.required("brakesPowerMinMax", c.brakesPowerMinMax);
    f.required("transmissionPowerMinMax", c.transmissionPowerMinMax);
    if (f.ok() && !(c.wheelSizeMinMax[1] > 0 && c.wheelSizeMinMax[0] <= c.wheelSizeMinMax[1]))
        f.fail("wheelSizeMinMax", "expected 0 < max and min <= max");
}

void readDefaults(JsonFields& f, CarData& c) {
    f.optional("engineBalance", c.engineBalance);
    f.optional("defaultDiskIndex", c.defaultDiskIndex);
    f.optional("defaultTyreIndex", c.defaultTyreIndex);
    f.optional("defaultSizeSliderValue", c.defaultSizeSliderValue);
    f.optional("defaultAntiRoll", c.defaultAntiRoll);
    f.optional("defaultTC", c.defaultTC);
    f.optional("defaultBrakeAssist", c.defaultBrakeAssist);
    f.optional("defaultSteeringAssist", c.defaultSteeringAssist);
    if (c.defaultDiskIndex < 0 || c.defaultDiskIndex >= Wheels::diskCount)
        f.fail("defaultDiskIndex", "expected a disk of the catalogue (0 to 43)");
    if (c.defaultTyreIndex < 0 || c.defaultTyreIndex >= Wheels::tyreCount)
        f.fail("defaultTyreIndex", "expected a tyre of the catalogue (0 to 5)");
}

void readTyreTables(JsonFields& f, CarData& c) {
    f.required("wheelSizeInPercents", c.wheelSizeInPercents);
    f.required("wheelColliderSize", c.wheelColliderSize);
    const std::string perTyre = "expected one entry per tyre (" + std::to_string(Wheels::tyreCount) + ")";
    if (f.ok() && c.wheelSizeInPercents.size() != Wheels::tyreCount) f.fail("wheelSizeInPercents", perTyre);
    if (f.ok() && c.wheelColliderSize.size() != Wheels::tyreCount) f.fail("wheelColliderSize", perTyre);
}

void readSlot(JsonFields& f, const char* field, Enums::Colors part, const SlotLookup& slots,
              std::shared_ptr<ColorPickerHolder>& out) {
    std::string path;
    f.required(field, path);
    if (!f.ok()) return;
    std::string problem;
    out = slots(path, problem);
    if (!out)
        f.fail(field, problem);
    else if (out->colorType != part)
        f.fail(field, "\"" + path + "\" paints the " + std::string(nameOf(out->colorType)) + ", not the " +
                          std::string(nameOf(part)));
}

} // namespace

zd::Result<nlohmann::json> readJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return zd::Error{file.string() + ": cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    // The parser reports syntax errors (with their position) by exception; it stays inside this call.
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        return zd::Error{file.string() + ": not valid JSON: " + e.what()};
    }
}

std::shared_ptr<ColorPickerHolder> readColorSlot(JsonFields& f) {
    auto slot = std::make_shared<ColorPickerHolder>();
    f.required("carName", slot->carName);
    f.required("colorType", slot->colorType);
    f.required("defaultColor", slot->defaultColor);
    f.required("defaultColorPointerPosition", slot->defaultColorPointerPosition);
    f.required("defaultSliderValue", slot->defaultSliderValue);
    return f.ok() ? slot : nullptr;
}

std::shared_ptr<CarData> readCarData(JsonFields& f, Enums::Cars expected, const SlotLookup& slots) {
    auto car = std::make_shared<CarData>();
    f.required("carName", car->carName);
    f.optional("car", car->car);
    if (f.ok() && car->car != expected)
        f.fail("car", "expected \"" + std::string(nameOf(expected)) + "\", the car the file is named after");
    f.optional("price", car->price);
    f.optional("isBoughtByDefault", car->isBoughtByDefault);
    f.optional("defence", car->defence);
    readRanges(f, *car);
    readTyreTables(f, *car);
    readDefaults(f, *car);
    readSlot(f, "bodyColorHolder", Enums::Colors::Body, slots, car->bodyColorHolder);
    readSlot(f, "glassColorHolder", Enums::Colors::Glass, slots, car->glassColorHolder);
    readSlot(f, "caliperColorHolder", Enums::Colors::Caliper, slots, car->caliperColorHolder);
    readSlot(f, "diskColorHolder", Enums::Colors::Disk, slots, car->diskColorHolder);
    return f.ok() ? car : nullptr;
}

std::shared_ptr<GameData> readGameData(JsonFields& f) {
    auto data = std::make_shared<GameData>();
    auto worlds = f.objects("gameWorlds");
    for (size_t i = 0; i < worlds.size() && f.ok(); ++i) {
        GameWorld w;
        worlds[i].required("world", w.world);
        worlds[i].required("showName", w.showName);
        worlds[i].optional("sprite", w.sprite);
        // The free-roam page takes an entry's position for its world.
        if (f.ok() && static_cast<size_t>(w.world) != i)
            worlds[i].fail("world", "expected \"" + std::string(nameOf(static_cast<Enums::GameWorlds>(i))) +
                                        "\": the list is in the order of the worlds");
        data->gameWorlds.push_back(std::move(w));
    }
    return f.ok() ? data : nullptr;
}

std::shared_ptr<PursuitLevelData> readPursuitLevelData(JsonFields& f) {
    auto data = std::make_shared<PursuitLevelData>();
    const auto maxLevel = static_cast<size_t>(PursuitLevelData::MaxLevel());
    for (auto& entry : f.objects("levels")) {
        CarPursuitLevel car;
        entry.required("carName", car.carName);
        entry.required("levelTimes", car.level.levelTimes);
        entry.required("moneyBonuses", car.level.moneyBonuses);
        if (!f.ok()) break;
        if (car.level.levelTimes.size() != maxLevel + 1)
            entry.fail("levelTimes", "expected " + std::to_string(maxLevel + 1) + " level times");
        if (car.level.moneyBonuses.size() != maxLevel)
            entry.fail("moneyBonuses", "expected " + std::to_string(maxLevel) + " money bonuses");
        data->levels.push_back(std::move(car));
    }
    f.required("worlds", data->worlds);
    if (f.ok() && data->worlds.size() != static_cast<size_t>(enumCount<Enums::PursuitType>()))
        f.fail("worlds", "expected one world per difficulty (Easy, Normal, Hard)");
    for (int c = 0; c < enumCount<Enums::Cars>() && f.ok(); ++c) {
        const auto name = nameOf(static_cast<Enums::Cars>(c));
        if (!(*data)[name]) f.fail("levels", "no entry for the car \"" + std::string(name) + "\"");
    }
    return f.ok() ? data : nullptr;
}

std::shared_ptr<CounterData> readCounterData(JsonFields& f) {
    auto data = std::make_shared<CounterData>();
    f.required("numSprites", data->numSprites);
    f.required("sounds", data->sounds);
    const std::string four = "expected " + std::to_string(CounterData::stepCount) + " entries, one per step";
    if (f.ok() && data->numSprites.size() != CounterData::stepCount) f.fail("numSprites", four);
    if (f.ok() && data->sounds.size() != CounterData::stepCount) f.fail("sounds", four);
    return f.ok() ? data : nullptr;
}

std::shared_ptr<CharacterData> readCharacterData(JsonFields& f) {
    auto data = std::make_shared<CharacterData>();
    f.required("defaultName", data->defaultName);
    f.optional("defaultCounrty", data->defaultCounrty);
    f.optional("defaultAge", data->defaultAge);
    return f.ok() ? data : nullptr;
}

} // namespace ZantorGames::DataAssetReaders
