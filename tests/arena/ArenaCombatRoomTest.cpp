// A ram through the whole chain on a real server: the striking car's client judges the
// contact, the struck car's client takes the damage, its health streams back to the
// copies, which smoke, burn and blow up with it; the kill goes to the striker. A wall
// takes nobody's health.
#include "ArenaRoomFixture.h"
#include "arena/ArenaCrashEffects.h"
#include "arena/ArenaPlayerScript.h"
#include "garage/VehicleScript.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace ZantorGames::test {
namespace {

using zd::net::Value;

class ArenaCombatRoomTest : public ArenaRoomFixture {
protected:
    /// Every client builds every car in this one scene. For a fair contact each car keeps one
    /// body: the striker's own car, and the struck car's copy on the striker's client.
    static void ghost(zd::GameObject& car) {
        for (auto* c : car.getComponentsInChildren<zd::Collider>(true)) c->setEnabled(false);
    }
    static zd::Rigidbody* bodyOf(VehicleBehaviour& role) { return role.synchronisableObject->getComponent<zd::Rigidbody>(); }
    static ArenaPlayerScript* scriptOf(VehicleBehaviour& role) {
        return role.synchronisableObject->getComponent<ArenaPlayerScript>();
    }

    struct Duel {
        ArenaClient* a = nullptr;
        ArenaClient* b = nullptr;
        LocalVehicle* aOwn = nullptr;
        LocalVehicle* bOwn = nullptr;
        RemoteVehicle* bOnA = nullptr;
        zd::vec3 bAt{0};
    };

    /// Two players; b's car stands still far from the start pads (and from the robot), and
    /// only its copy on a's client can be hit.
    Duel duel() {
        Duel d;
        d.a = &join("a");
        d.b = &join("b");
        RemoteVehicle* aOnB = nullptr;
        EXPECT_TRUE(pump([&] { return (d.bOnA = copyOf(*d.a, *d.b)) && (aOnB = copyOf(*d.b, *d.a)); }));
        d.aOwn = ownCar(*d.a);
        d.bOwn = ownCar(*d.b);
        if (!d.bOnA || !aOnB || !d.aOwn || !d.bOwn) return d;
        ghost(*aOnB->synchronisableObject);
        ghost(*d.bOwn->synchronisableObject);
        // Where a car stands on the flat ground: its bottom point on it.
        auto* script = d.bOwn->synchronisableObject->getComponent<VehicleScript>();
        const float standing = script && script->bottom ? 0.02f - script->bottom->transform().localPosition().y : 0.5f;
        auto* bBody = bodyOf(*d.bOwn);
        d.bAt = zd::vec3(-120, standing, -120);
        bBody->setKinematic(true);
        bBody->setPose(d.bAt, zd::kIdentity);
        EXPECT_TRUE(pump([&] { return glm::distance(bodyOf(*d.bOnA)->position(), d.bAt) < 0.02f; }))
            << "the copy never came to where b's car stands";
        return d;
    }

    /// a's car drives at `at` from `from` metres behind it (along -z), at `speed`.
    void ram(Duel& d, zd::vec3 at, float from, float speed) {
        auto* body = bodyOf(*d.aOwn);
        body->setPose(at - zd::vec3(0, 0, from), zd::kIdentity);
        body->setAngularVelocity(zd::vec3(0));
        body->setVelocity(zd::vec3(0, 0, speed));
    }
    static bool flag(const zd::net::Player* p, const char* key) {
        return p && ArenaProperties::boolOr(p->properties, key, false);
    }
};

TEST_F(ArenaCombatRoomTest, ARamOnTheBackDamagesTheStruckCarOnItsOwnClientAndEveryCopyFollows) {
    Duel d = duel();
    ASSERT_TRUE(d.bOnA && d.bOwn && d.aOwn);
    ram(d, d.bAt, 7, 12);
    ASSERT_TRUE(pump([&] { return d.bOwn->health() < 100; }, std::chrono::seconds(4))) << "the ram dealt nothing";
    EXPECT_EQ(scriptOf(*d.aOwn)->collistionPoint, "Back") << "a records the zone of b it touched";
    EXPECT_EQ(d.aOwn->health(), 100) << "b's copy deals nothing: only b's own client judges b's contacts";
    // The back zone's 13 times: far more than a front-zone nudge of the same contact would be.
    EXPECT_LT(d.bOwn->health(), 97);
    pumpFor(std::chrono::milliseconds(300));
    const float health = d.bOwn->health();
    EXPECT_TRUE(pump([&] { return d.bOnA->health() == health; })) << "the copy's health follows the stream";
    EXPECT_TRUE(d.bOnA->carController->externalController) << "a copy keeps taking its owner's inputs";
    EXPECT_FALSE(d.aOwn->carController->externalController) << "a player's own car takes the player's hands";

    // Low health streams to the copy, and the copy smokes and burns too.
    d.bOwn->setHealth(8);
    ASSERT_TRUE(pump([&] { return d.bOnA->health() == 8; }));
    pumpFor(std::chrono::milliseconds(100));
    auto* copyScript = scriptOf(*d.bOnA);
    EXPECT_TRUE(copyScript->smokeEffect());
    EXPECT_TRUE(copyScript->fireEffect());
    EXPECT_TRUE(scriptOf(*d.bOwn)->fireEffect());
}

TEST_F(ArenaCombatRoomTest, TheKillingRamCreditsTheStrikerAndLeavesABurntWreckThatIsClearedLater) {
    Duel d = duel();
    ASSERT_TRUE(d.bOnA && d.bOwn && d.aOwn);
    d.bOwn->setHealth(2);
    ASSERT_TRUE(pump([&] { return d.bOnA->health() == 2; }));
    zd::Ref<zd::GameObject> wreck = d.bOnA->synchronisableObject.get();
    auto* copyScript = scriptOf(*d.bOnA);
    ram(d, d.bAt, 7, 12);
    ASSERT_TRUE(pump([&] { return d.bOnA->isDestroyed; }, std::chrono::seconds(4))) << "b never died";
    const std::int32_t aActor = d.a->net->localActorNumber(), bActor = d.b->net->localActorNumber();
    EXPECT_TRUE(pump([&] {
        const auto* striker = d.b->net->currentRoom()->player(aActor);
        return striker && ArenaProperties::intOr(striker->properties, ArenaKeys::kills, 0) == 1;
    })) << "the kill goes to a";
    EXPECT_TRUE(pump([&] { return flag(d.a->net->currentRoom()->player(bActor), ArenaKeys::destroyed); }));
    EXPECT_TRUE(copyScript->deathEffect()) << "the copy explodes too";
    // The wreck stays where it died for a moment, then goes.
    pumpFor(std::chrono::milliseconds(500));
    ASSERT_TRUE(wreck);
    EXPECT_LT(glm::distance(wreck->transform().position(), d.bAt), 0.5f);
    EXPECT_TRUE(pump([&] { return !wreck; }, std::chrono::milliseconds(int(ArenaCrashEffects::kWreckSeconds * 1000) + 4000)));
}

TEST_F(ArenaCombatRoomTest, HittingAWallDamagesNobody) {
    Duel d = duel();
    ASSERT_TRUE(d.bOnA && d.bOwn && d.aOwn);
    auto* wall = zd::GameObject::create("Wall");
    wall->setTag("barrier");
    const zd::vec3 at(120, 1.5f, 120);
    wall->transform().setPosition(at);
    wall->addComponent<zd::BoxCollider>()->size = zd::vec3(30, 3, 1);
    pumpFor(std::chrono::milliseconds(100));
    auto* body = bodyOf(*d.aOwn);
    ram(d, zd::vec3(at.x, d.bAt.y, at.z), 6, 20);
    EXPECT_TRUE(pump([&] { return body->velocity().z < 5; }, std::chrono::seconds(3))) << "a never reached the wall";
    pumpFor(std::chrono::milliseconds(800));
    EXPECT_EQ(d.aOwn->health(), 100);
    EXPECT_EQ(d.bOwn->health(), 100);
    EXPECT_EQ(d.bOnA->health(), 100);
}

} // namespace
} // namespace ZantorGames::test
