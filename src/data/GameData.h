// The catalogue: finds a car's data asset, buys the current car, builds a car in
// the scene, lists the free-roam worlds, applies the graphics quality preset and
// names the arena's robots.
#pragma once

#include "data/CarData.h"
#include "data/GameWorld.h"
#include "data/IQualityFactory.h"
#include "data/SingletonDataAsset.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zd {
class GameObject;
class Transform;
} // namespace zd

namespace ZantorGames {

class GameData : public SingletonDataAsset<GameData> {
public:
    static constexpr const char* assetName = "GameData";
    /// Finds the point of a car that must sit on its start position.
    using BottomFinder = std::function<zd::Transform*(zd::GameObject& car)>;

    GameData();

    /// In Enums::GameWorlds order: an entry's position is its world.
    std::vector<GameWorld> gameWorlds;
    /// Low, Medium, High.
    std::array<std::unique_ptr<IQualityFactory>, 3> qualityFactory;
    /// Names given to arena robots.
    std::vector<std::string> playerNames;
    /// The car data asset loaded last.
    std::shared_ptr<CarData> cachedCarData;

    /// The car's data asset ("CarsData/" + name); nullptr when there is none.
    std::shared_ptr<CarData> getCarData(Enums::Cars carName);
    std::shared_ptr<CarData> getCurrentCarData();
    /// Spends the current car's price and marks it bought; false and no change when short of money.
    bool tryBuyCurrentCar();
    /// Builds "Vehicles/" + name with its bottom point on the start position, turned as the start.
    /// nullptr when there is no such template.
    zd::Transform* getCarModel(Enums::Cars car, const zd::Transform& startTransform);
    /// Free roam with an owned car.
    bool isContractsModeActive();
    /// Applies the preset of an Enums::Quality level (1..3).
    void setQuality(int quality);

    /// The session's way of finding a car's bottom; by default a child named "bottom".
    static void setBottomFinder(BottomFinder finder);

private:
    static BottomFinder& bottomFinder();
};

} // namespace ZantorGames
