/*
 * Loads the content files into shared objects and registers them all or not at all. Loader reads
 * the cars, the single assets and the characters in turn, and each good read adds a closure to
 * Staged. registerDataAssets runs those closures only after the last read has passed, so a bad
 * file leaves the resource store untouched and its message in Loader::error. startPlayerData then
 * creates the player's profile on top of the registered assets.
 */
#include "data/DataAssets.h"

#include "data/DataAssetReaders.h"
#include "data/PlayerData.h"
#include "data/PlayerDataScript.h"
#include "data/PlayerModel.h"
#include "data/VehicleCustomizerData.h"
#include "platform/json/JsonFile.h"

#include <algorithm>
#include <map>
#include <vector>

namespace ZantorGames {
namespace {

namespace fs = std::filesystem;
using namespace DataAssetReaders;

/// Everything read, registered only once all of it is good.
struct Staged {
    std::vector<std::function<void(zd::ResourceStore&)>> adds;
    // The closure remembers T, so assets of different types can wait in one list and still reach
    // addAsset under their own type.
    template <typename T> void add(std::string path, std::shared_ptr<T> asset) {
        adds.push_back([path = std::move(path), asset](zd::ResourceStore& r) { r.addAsset<T>(path, asset); });
    }
};

/// Reads the file of `resourcePath` into a new T with `read`; nullptr and an error naming the file otherwise.
template <typename T, typename Read>
std::shared_ptr<T> readAsset(const fs::path& assetDir, const std::string& resourcePath, std::string& error, Read&& read) {
    // Resource paths carry no extension: "CarsData/G63" is read from CarsData/G63.json under
    // assetDir.
    const fs::path file = assetDir / (resourcePath + ".json");
    auto json = zd::readJsonFile(file);
    if (!json) {
        error = json.error();
        return nullptr;
    }
    auto asset = std::make_shared<T>();
    auto done = zd::readJson(*json, file.string(), [&](const nlohmann::json& j) { read(j, *asset); });
    // A half-filled asset is dropped here, so callers get either a complete object or nullptr.
    if (!done) {
        error = done.error();
        return nullptr;
    }
    return asset;
}

/// Most assets are their file and nothing more.
template <typename T> std::shared_ptr<T> readPlainAsset(const fs::path& assetDir, const std::string& resourcePath,
                                                      std::string& error) {
    return readAsset<T>(assetDir, resourcePath, error, [](const nlohmann::json& j, T& out) { j.get_to(out); });
}

class Loader {
public:
    explicit Loader(fs::path dir) : _dir(std::move(dir)) {}

    bool loadCars() {
        // Goes by the enumeration and not by the folder's contents, so a member without a file is
        // an error and a file that matches no member is not opened.
        for (int i = 0; i < enumCount<Enums::Cars>(); ++i) {
            const auto car = static_cast<Enums::Cars>(i);
            const std::string path = "CarsData/" + std::string(nameOf(car));
            auto data = readAsset<CarData>(_dir, path, error, [&](const nlohmann::json& j, CarData& c) {
                readCarFile(j, c, car, slotLookup());
            });
            if (!data) return false;
            staged.add(path, data);
        }
        // Slots are staged from the cache once all cars are read, so a slot named by several cars
        // is registered once, as the same object those cars hold.
        for (auto& [path, slot] : _slots) staged.add(path, slot);
        return true;
    }

    // T::assetName serves as both the file name and the resource path.
    template <typename T> bool loadSingle() {
        auto data = readPlainAsset<T>(_dir, T::assetName, error);
        if (data) staged.add(T::assetName, data);
        return data != nullptr;
    }

    bool loadCharacters() {
        std::vector<fs::path> files;
        std::error_code ec;
        for (auto& entry : fs::directory_iterator(_dir / "CharactersData", ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        // Directory order is unspecified; sorting fixes the order of registration and which of
        // several bad files is reported.
        std::sort(files.begin(), files.end());
        for (auto& file : files) {
            const std::string path = "CharactersData/" + file.stem().string();
            auto data = readPlainAsset<CharacterData>(_dir, path, error);
            if (!data) return false;
            staged.add(path, data);
        }
        return true;
    }

    Staged staged;
    std::string error;

private:
    // The returned function captures this and fills _slots, so it must not outlive the Loader.
    SlotLookup slotLookup() {
        return [this](const std::string& path, std::string& problem) -> std::shared_ptr<ColorPickerHolder> {
            if (auto it = _slots.find(path); it != _slots.end()) return it->second;
            std::string slotError;
            auto slot = readPlainAsset<ColorPickerHolder>(_dir, path, slotError);
            if (!slot) {
                problem = "colour slot \"" + path + "\": " + slotError;
                return nullptr;
            }
            // Only good slots are cached, so each later request for this path shares the one
            // object.
            _slots[path] = slot;
            return slot;
        };
    }

    fs::path _dir;
    std::map<std::string, std::shared_ptr<ColorPickerHolder>> _slots;
};

} // namespace

zd::Result<void> registerDataAssets(zd::ResourceStore& resources, const fs::path& assetDir) {
    Loader loader(assetDir);
    const bool ok = loader.loadCars() && loader.loadSingle<GameData>() && loader.loadSingle<PursuitLevelData>() &&
                    loader.loadSingle<CounterData>() && loader.loadCharacters();
    if (!ok) return zd::Error{loader.error};
    for (auto& add : loader.staged.adds) add(resources);
    // Assets the designers leave empty: only run-time state and behaviour.
    resources.addAsset<PlayerData>(PlayerData::assetName, std::make_shared<PlayerData>());
    resources.addAsset<PlayerDataScript>(PlayerDataScript::assetName, std::make_shared<PlayerDataScript>());
    resources.addAsset<VehicleCustomizerData>(VehicleCustomizerData::assetName,
                                              std::make_shared<VehicleCustomizerData>());
    return {};
}

zd::Result<void> startPlayerData(zd::ResourceStore& resources, const fs::path& assetDir) {
    auto registered = registerDataAssets(resources, assetDir);
    if (!registered) return registered;
    // Called for its effect, creating the profile, so it has to follow the registration.
    PlayerModel::instance();
    return {};
}

} // namespace ZantorGames
