// The five cars as the game builds them, on the feel bench's short tracks: each stops
// from 100 km/h in a believable distance, stays on its wheels over a step and a rail
// crossing at speed, gives up on slopes past about 40 degrees, and keeps going up a dune.
#include "content/cars/CarTemplates.h"
#include "data/DataAssets.h"
#include "data/DataFixture.h"
#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/proving/Manoeuvres.h"

#include <array>

namespace ZantorGames::test {
namespace {

class CarFeel : public DataFixture {
protected:
    CarFeel() {
        zd::PhysicsWorld::install(engine);
        EXPECT_TRUE(registerDataAssets(engine.resources(), ZD_ASSET_DIR).ok());
        EXPECT_TRUE(zd::content::registerCarTemplates(engine.resources(), ZD_ASSET_DIR).ok());
    }
    zd::proving::Manoeuvres runs(Enums::Cars car) {
        const std::string path = "Vehicles/" + std::string(nameOf(car));
        return zd::proving::Manoeuvres(engine, [this, path](zd::vec3 at, zd::quat rotation) -> zd::CarController* {
            zd::GameObject* o = engine.resources().instantiate(path, at + rotation * zd::vec3(0, 0.75f, 0), rotation);
            return o ? o->getComponent<zd::CarController>() : nullptr;
        });
    }
};

struct CarGoal {
    Enums::Cars car;
    float dune; ///< km/h the car must hold up a 15 degree sand slope
};

// Four-wheel drive holds 30 up a dune, the rest 20.
constexpr std::array<CarGoal, 5> kGoals{{
    {Enums::Cars::G63, 30},
    {Enums::Cars::Dodge, 20},
    {Enums::Cars::Gle, 30},
    {Enums::Cars::Tesla, 30},
    {Enums::Cars::X5, 30},
}};

TEST_F(CarFeel, EveryCarMeetsTheDrivingGoals) {
    ASSERT_EQ(int(kGoals.size()), enumCount<Enums::Cars>());
    for (const CarGoal& goal : kGoals) {
        SCOPED_TRACE(std::string(nameOf(goal.car)));
        auto car = runs(goal.car);
        const float stop = car.stoppingDistance(true);
        EXPECT_GE(stop, 35.0f);
        EXPECT_LE(stop, 42.0f);
        // Without anti-lock the locked tyres stop it later.
        EXPECT_GT(car.stoppingDistance(false), stop + 3);

        for (float kmh : {70.0f, 100.0f}) {
            EXPECT_TRUE(car.overRails(kmh).upright) << "rails at " << kmh;
            EXPECT_TRUE(car.overStep(kmh).upright) << "step at " << kmh;
        }
        EXPECT_TRUE(car.climbs(20));
        EXPECT_FALSE(car.climbs(42));
        EXPECT_GE(car.speedUpSlope(zd::proving::kSand, 15), goal.dune);
    }
}

TEST_F(CarFeel, TheGaragesFiguresAreWhatTheCarsDo) {
    for (int c = 0; c < enumCount<Enums::Cars>(); ++c) {
        const auto car = Enums::Cars(c);
        SCOPED_TRACE(std::string(nameOf(car)));
        auto data = GameData::instance()->getCarData(car);
        ASSERT_TRUE(data);
        const CarFigures& shown = data->figures;
        auto runs = this->runs(car);
        EXPECT_NEAR(runs.zeroToHundred(), shown.zeroToHundred, 0.3f);
        EXPECT_NEAR(runs.topSpeed(), shown.topSpeed, 5.0f);
        EXPECT_NEAR(runs.stoppingDistance(true), shown.stopping, 1.5f);
    }
}

TEST_F(CarFeel, TeslaIsQuickestOffTheLine) {
    const float tesla = runs(Enums::Cars::Tesla).zeroToHundred();
    ASSERT_GT(tesla, 0);
    for (int c = 0; c < enumCount<Enums::Cars>(); ++c) {
        if (Enums::Cars(c) == Enums::Cars::Tesla) continue;
        const float other = runs(Enums::Cars(c)).zeroToHundred();
        EXPECT_TRUE(other < 0 || other > tesla + 0.5f) << nameOf(Enums::Cars(c)) << " " << other << " s, Tesla " << tesla << " s";
    }
}

} // namespace
} // namespace ZantorGames::test
