// Turns the content files of the data assets into objects, checking each field:
// a missing optional field keeps the default of a new asset, anything else wrong
// gives an error naming the file and the field.
#pragma once

#include "data/CarData.h"
#include "data/CharacterData.h"
#include "data/ColorPickerHolder.h"
#include "data/CounterData.h"
#include "data/GameData.h"
#include "data/JsonFields.h"
#include "data/PursuitLevelData.h"
#include "platform/core/Result.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace ZantorGames::DataAssetReaders {

/// The parsed file; an error names the file and, for bad syntax, where.
zd::Result<nlohmann::json> readJsonFile(const std::filesystem::path& file);

/// Finds a colour slot by resource path; nullptr (and a problem text) when it cannot.
using SlotLookup = std::function<std::shared_ptr<ColorPickerHolder>(const std::string& path, std::string& problem)>;

std::shared_ptr<ColorPickerHolder> readColorSlot(JsonFields& f);
/// `expected` is the car the file's path names; the asset must describe that car.
std::shared_ptr<CarData> readCarData(JsonFields& f, Enums::Cars expected, const SlotLookup& slots);
std::shared_ptr<GameData> readGameData(JsonFields& f);
std::shared_ptr<PursuitLevelData> readPursuitLevelData(JsonFields& f);
std::shared_ptr<CounterData> readCounterData(JsonFields& f);
std::shared_ptr<CharacterData> readCharacterData(JsonFields& f);

} // namespace ZantorGames::DataAssetReaders
