/*
 * Tests GameData as the hub between the car assets, the player's profile and the quality settings.
 * The fixture registers a GameData and two test cars in the engine's resource store, and
 * GameData::instance() then finds the asset there. Car lookups go through a one-entry cache in
 * front of that store, while buying and selection act on PlayerModel and the saved keys. The car
 * model tests register their own templates and check where the created object ends up.
 */
#include "DataFixture.h"
#include "TestCar.h"

#include "data/AbstractSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ZantorGames::test {
namespace {

class GameDataTest : public DataFixture {
protected:
    GameDataTest() {
        auto& r = engine.resources();
        r.addAsset<GameData>("GameData", std::make_shared<GameData>());
        // Registered as a factory, so the counter shows how often the store really builds the
        // asset. X5 is left unregistered on purpose for the failing lookups.
        r.registerAsset<CarData>("CarsData/Dodge", [this] {
            ++dodgeLoads;
            return makeTestCar(Enums::Cars::Dodge, 5000);
        });
        r.addAsset<CarData>("CarsData/Tesla", makeTestCar(Enums::Cars::Tesla, 9000));
    }
    GameData& data() { return *GameData::instance(); }
    int dodgeLoads = 0;
};

TEST_F(GameDataTest, SingletonLoadsTheAssetNamedAfterTheClass) {
    GameData* first = GameData::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameData::instance(), first);
    EXPECT_EQ(PursuitLevelData::instance(), nullptr); // not registered here
}

class SceneRegistry : public AbstractSingleton<SceneRegistry> {};

// The newest component wins. Once it is destroyed the instance is null and does not fall back to
// the first one, although that object still exists.
TEST_F(GameDataTest, SceneComponentPublishesTheLastOneCreated) {
    auto* a = zd::GameObject::create("a")->addComponent<SceneRegistry>();
    EXPECT_EQ(SceneRegistry::Instance(), a);
    auto* bObject = zd::GameObject::create("b");
    auto* b = bObject->addComponent<SceneRegistry>();
    EXPECT_EQ(SceneRegistry::Instance(), b);
    zd::GameObject::destroy(bObject);
    engine.step();
    EXPECT_EQ(SceneRegistry::Instance(), nullptr);
}

TEST_F(GameDataTest, BuiltInListsAndPresets) {
    ASSERT_EQ(data().playerNames.size(), 21u);
    EXPECT_EQ(data().playerNames.front(), "Felix");
    EXPECT_EQ(data().playerNames[12], "Amanda");
    EXPECT_EQ(data().playerNames.back(), "Natalie");
    EXPECT_NE(dynamic_cast<LowQuality*>(data().qualityFactory[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<MediumQuality*>(data().qualityFactory[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<HighQuality*>(data().qualityFactory[2].get()), nullptr);
}

TEST_F(GameDataTest, CarCacheKeepsOneCar) {
    auto a = data().getCarData(Enums::Cars::Dodge);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(data().getCarData(Enums::Cars::Dodge), a);
    EXPECT_EQ(data().getCarData(Enums::Cars::Tesla)->car, Enums::Cars::Tesla);
    EXPECT_EQ(data().cachedCarData->car, Enums::Cars::Tesla);
    EXPECT_EQ(data().getCarData(Enums::Cars::Dodge)->car, Enums::Cars::Dodge);
    // A failed lookup also empties the cache, so the car cached before is not mistaken for the one
    // asked for.
    EXPECT_EQ(data().getCarData(Enums::Cars::X5), nullptr);
    EXPECT_EQ(data().cachedCarData, nullptr);
    EXPECT_EQ(data().getCarData(Enums::Cars::Dodge)->car, Enums::Cars::Dodge);
    // The resource store keeps the asset, so its run-time state survives the swaps.
    EXPECT_EQ(dodgeLoads, 1);
}

TEST_F(GameDataTest, CurrentCarFollowsTheSelectedCar) {
    PlayerModel::instance().setSelectedCar(Enums::Cars::Tesla);
    EXPECT_EQ(data().getCurrentCarData()->carName, "Tesla");
}

// 4000 is below the price of 5000, so nothing changes; exactly 5000 is enough and leaves 0.
TEST_F(GameDataTest, BuyingTheCurrentCar) {
    PlayerModel& p = PlayerModel::instance();
    p.setSelectedCar(Enums::Cars::Dodge);
    p.setMoney(4000);
    EXPECT_FALSE(data().tryBuyCurrentCar());
    EXPECT_EQ(p.money(), 4000);
    EXPECT_FALSE(data().getCurrentCarData()->isBought());

    p.setMoney(5000);
    EXPECT_TRUE(data().tryBuyCurrentCar());
    EXPECT_EQ(p.money(), 0);
    // The car's own flag lives under this key, which differs from the "_is_bought" key that
    // PlayerModel::setBought writes.
    EXPECT_EQ(store.getInt("Dodge_bought_"), 1);
}

TEST_F(GameDataTest, ContractsNeedFreeRoamAndAnOwnedCar) {
    PlayerModel::instance().setSelectedCar(Enums::Cars::Dodge);
    // With no answer supplied for the game type, ownership alone decides; answering Pursuit then
    // switches contracts off even for an owned car.
    EXPECT_FALSE(data().isContractsModeActive());
    data().getCurrentCarData()->setBought(true);
    EXPECT_TRUE(data().isContractsModeActive());
    auto pursuit = SessionLink::gameTypeSource().answer([] { return Enums::GameType::Pursuit; });
    EXPECT_FALSE(data().isContractsModeActive());
}

TEST_F(GameDataTest, QualityPresetsSelectTheLevelAndLog) {
    std::vector<int> applied;
    // The handler refers to a local vector; the fixture's destructor replaces it through
    // forgetSingletons().
    QualitySettings::setHandler([&](int level) { applied.push_back(level); });
    zd::LogCapture log;
    data().setQuality(1);
    EXPECT_EQ(QualitySettings::qualityLevel(), 1);
    EXPECT_TRUE(log.contains("Setting Slow Quality"));

    log.clear();
    // Quality numbers start at 1 while qualityFactory starts at 0, so 2 is the medium preset,
    // which logs nothing.
    data().setQuality(2);
    EXPECT_EQ(QualitySettings::qualityLevel(), 2);
    EXPECT_TRUE(log.lines().empty());

    data().setQuality(3);
    EXPECT_TRUE(log.contains("Setting High Quality"));
    data().setQuality(4); // no such preset: nothing selected
    EXPECT_EQ(applied, (std::vector<int>{1, 2, 3}));
}

TEST_F(GameDataTest, CarModelStandsOnItsBottomAtTheStart) {
    // A car whose bottom sits 0.6 below and 0.2 behind its root.
    engine.resources().registerTemplate("Vehicles/Gle", [] {
        auto* car = zd::GameObject::create("Gle");
        auto* bottom = zd::GameObject::create("bottom", car);
        bottom->transform().setLocalPosition({0, -0.6f, -0.2f});
        return car;
    });
    auto* start = zd::GameObject::create("StartPosition");
    start->transform().setPositionAndRotation({10, 2, 30}, zd::eulerDegrees(0, 90, 0));

    zd::Transform* car = data().getCarModel(Enums::Cars::Gle, start->transform());
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->gameObject().name(), "Gle");
    const vec3 p = car->position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    // The root is placed at the start minus the bottom's offset: 2 - (-0.6) = 2.6 in y and 30 -
    // (-0.2) = 30.2 in z. The offset is not turned with the start's 90 degrees; turned, the 0.2
    // would fall on x.
    EXPECT_NEAR(p.y, 2.6f, 1e-4);
    EXPECT_NEAR(p.z, 30.2f, 1e-4);
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_NEAR(glm::dot(car->rotation(), start->transform().rotation()), 1, 1e-4);

    EXPECT_EQ(data().getCarModel(Enums::Cars::X5, start->transform()), nullptr);
}

TEST_F(GameDataTest, SessionCanSayWhereTheBottomIs) {
    engine.resources().registerTemplate("Vehicles/X5", [] {
        auto* car = zd::GameObject::create("X5");
        zd::GameObject::create("marker", car)->transform().setLocalPosition({0, -1, 0});
        return car;
    });
    GameData::setBottomFinder([](zd::GameObject& car) { return car.transform().find("marker"); });
    auto* start = zd::GameObject::create("StartPosition");
    zd::Transform* car = data().getCarModel(Enums::Cars::X5, start->transform());
    // Cleared before the checks, because a failing ASSERT_NE leaves the test and the static finder
    // would carry over into later ones.
    GameData::setBottomFinder({});
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->position().y, 1, 1e-4);
}

} // namespace
} // namespace ZantorGames::test
