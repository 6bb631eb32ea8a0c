/*
 * Finds car assets, sells the selected car and places car instances in the scene. Buying and the
 * contracts check both go through getCurrentCarData, so they act on whichever car the profile has
 * selected at that moment. Loading and building need a running engine and give nullptr without
 * one.
 */
#include "data/GameData.h"

#include "data/PlayerModel.h"
#include "data/SessionLink.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ZantorGames {
namespace {

zd::Transform* childNamedBottom(zd::GameObject& car) {
    zd::Transform* found = nullptr;
    car.visit([&](const zd::GameObject& o) {
        if (o.name() == "bottom") found = const_cast<zd::Transform*>(&o.transform());
        return found == nullptr;
    });
    return found;
}

} // namespace

// The preset order matters: setQuality picks one by position.
GameData::GameData()
    : qualityFactory{std::make_unique<LowQuality>(), std::make_unique<MediumQuality>(),
                     std::make_unique<HighQuality>()},
      playerNames{"Felix", "Magnus", "Logan",  "Roman",   "Kylo",    "Archie",    "Leo",
                  "Chuck", "Bernard", "Chester", "Clark", "Andy",    "Amanda",    "Amelia",
                  "Chloe", "Scarlett", "Nora",   "Elisa", "Charlotte", "Fiona", "Natalie"} {}

GameData::BottomFinder& GameData::bottomFinder() {
    static BottomFinder finder;
    return finder;
}

// Setting an empty finder brings back the search for a child named "bottom".
void GameData::setBottomFinder(BottomFinder finder) { bottomFinder() = std::move(finder); }

std::shared_ptr<CarData> GameData::getCarData(Enums::Cars carName) {
    // A hit is judged by the asset's own car field, which must agree with the name it was loaded
    // under. A null result is not a hit, so a missing asset is looked up again on the next call.
    if (cachedCarData && cachedCarData->car == carName) return cachedCarData;
    if (!zd::Engine::exists()) return nullptr;
    // Only one car is kept: asking for another replaces it, even with none.
    cachedCarData = zd::Engine::current().resources().load<CarData>("CarsData/" + std::string(nameOf(carName)));
    return cachedCarData;
}

std::shared_ptr<CarData> GameData::getCurrentCarData() { return getCarData(PlayerModel::instance().selectedCar()); }

bool GameData::tryBuyCurrentCar() {
    auto car = getCurrentCarData();
    // spendMoney deducts as it succeeds, so it must come last in this test, after the car is known
    // to exist.
    if (!car || !PlayerModel::instance().spendMoney(car->price)) return false;
    car->setBought(true);
    return true;
}

zd::Transform* GameData::getCarModel(Enums::Cars car, const zd::Transform& startTransform) {
    if (!zd::Engine::exists()) return nullptr;
    auto& resources = zd::Engine::current().resources();
    const std::string path = "Vehicles/" + std::string(nameOf(car));
    if (!resources.hasTemplate(path)) return nullptr;
    zd::GameObject* instance = resources.instantiate(path, zd::vec3(0), zd::kIdentity);
    if (!instance) return nullptr;
    zd::Transform& t = instance->transform();
    const auto& finder = bottomFinder();
    zd::Transform* bottom = finder ? finder(*instance) : childNamedBottom(*instance);
    // Measured while the instance stands unturned at the origin. With the root at height 0 and the
    // bottom at -0.4 the offset is +0.4, so the root goes 0.4 above the start.
    const zd::vec3 offset = bottom ? t.position() - bottom->position() : zd::vec3(0);
    t.setPositionAndRotation(startTransform.position() + offset, startTransform.rotation());
    return &t;
}

bool GameData::isContractsModeActive() {
    if (SessionLink::gameType() != Enums::GameType::Local) return false;
    auto car = getCurrentCarData();
    return car && car->isBought();
}

void GameData::setQuality(int quality) {
    if (quality < 1 || quality > static_cast<int>(qualityFactory.size())) {
        zd::log::warning("No quality preset {}", quality);
        return;
    }
    // Levels count from 1 and the array from 0, so level 3 is entry 2.
    qualityFactory[static_cast<size_t>(quality - 1)]->setQuality();
}

} // namespace ZantorGames
