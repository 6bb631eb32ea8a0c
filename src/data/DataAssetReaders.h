// The content files of the data assets, read through from_json: each reader states
// which fields are required, which keep the default of a new asset, and the range of
// every number. Anything wrong stops the read with the file and the field named.
#pragma once

#include "data/CarData.h"
#include "data/CharacterData.h"
#include "data/ColorPickerHolder.h"
#include "data/CounterData.h"
#include "data/GameData.h"
#include "data/PursuitLevelData.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace ZantorGames {

void from_json(const nlohmann::json& j, ColorPickerHolder& slot);
/// Everything but the colour slots, which name other files (readCarFile).
void from_json(const nlohmann::json& j, CarData& car);
void from_json(const nlohmann::json& j, GameWorld& world);
void from_json(const nlohmann::json& j, GameData& data);
void from_json(const nlohmann::json& j, CarPursuitLevel& entry);
void from_json(const nlohmann::json& j, PursuitLevelData& data);
void from_json(const nlohmann::json& j, CounterData& data);
void from_json(const nlohmann::json& j, CharacterData& data);

namespace DataAssetReaders {

/// Finds a colour slot by resource path; nullptr (and a problem text) when it cannot.
using SlotLookup = std::function<std::shared_ptr<ColorPickerHolder>(const std::string& path, std::string& problem)>;

/// A car file: its fields, the check that it describes `expected` (the car its path
/// names) and its four colour slots found through `slots`.
void readCarFile(const nlohmann::json& j, CarData& car, Enums::Cars expected, const SlotLookup& slots);

} // namespace DataAssetReaders
} // namespace ZantorGames
