/*
 * Surrounds the player's car with computer-driven ones in a session that is already running. Each
 * car is made from a template, set just above the ground that a downward ray finds, and steered by
 * an AIController added beside its CarController. Without a game or a player's car nothing is
 * placed and the result is 0.
 */
#include "SessionRig.h"

#include "data/Enums.h"
#include "platform/core/ResourceStore.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/vehicle/AIController.h"
#include "platform/vehicle/CarController.h"
#include "session/GameScript.h"

#include <cmath>

namespace ZantorGames::bench {
namespace {

// The ground under (x, z), or `fallback` off the world.
float groundHeight(float x, float z, float fallback) {
    // The ray starts at height 500 and is 1000 long, so it finds ground between 500 and -500.
    zd::RaycastHit hit;
    auto* world = zd::PhysicsWorld::find();
    if (world && world->raycast({x, 500, z}, {0, -1, 0}, hit, 1000)) return hit.point.y;
    return fallback;
}

} // namespace

int SessionRig::addAiCars(int count) {
    auto* game = GameScript::instance();
    zd::GameObject* player = game ? game->playerCar() : nullptr;
    if (!player) return 0;
    const zd::vec3 centre = player->transform().position();
    auto& resources = zd::Engine::current().resources();
    std::vector<zd::vec3> square;
    // The corners run in order round the square, so each leg follows a side and none cuts across
    // the middle.
    for (zd::vec2 corner : {zd::vec2(60, 60), zd::vec2(-60, 60), zd::vec2(-60, -60), zd::vec2(60, -60)})
        square.emplace_back(centre.x + corner.x, centre.y, centre.z + corner.y);
    int placed = 0;
    for (int i = 0; i < count; ++i) {
        // With a count of 4 the angles are 0, 90, 180 and 270 degrees and the radii 25, 35, 45 and
        // 25.
        const float angle = 6.2831853f * float(i) / float(count);
        const float radius = 25.0f + 10.0f * float(i % 3);
        const float x = centre.x + radius * std::cos(angle), z = centre.z + radius * std::sin(angle);
        const auto car = Enums::Cars(i % enumCount<Enums::Cars>());
        zd::GameObject* object = resources.instantiate("Vehicles/" + std::string(nameOf(car)),
                                                       {x, groundHeight(x, z, centre.y) + 1.0f, z}, zd::kIdentity);
        auto* controller = object ? object->getComponentInChildren<zd::CarController>(true) : nullptr;
        // A car without a controller is not counted, so the result can be below the count asked
        // for.
        if (!controller) continue;
        auto* ai = controller->gameObject().addComponent<zd::AIController>();
        ai->navigationMode = i % 2 ? zd::AIController::NavigationMode::ChaseTarget
                                   : zd::AIController::NavigationMode::FollowWaypoints;
        ai->waypoints = square;
        ++placed;
    }
    return placed;
}

} // namespace ZantorGames::bench
