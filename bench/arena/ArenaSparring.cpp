// A sparring partner for looking at the arena's damage: it joins a random room on a
// server, waits for another player's car, then hits that car's owner with damage at a
// steady pace until the car dies, as a rammer's client would. With HIT 0 it rams for real
// instead: its own car is thrown at the other car's side, and the contact decides.
// Start the game first.
//   arena_sparring PORT [HIT=12] [EVERY_S=1.5] [AFTER_S=6] [STAY_S=40]
#include "ArenaRig.h"
#include "arena/RemoteVehicle.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/Client.h"
#include "platform/net/Protocol.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

using namespace ZantorGames;

float argOr(int argc, char** argv, int i, float fallback) {
    if (argc <= i) return fallback;
    try {
        return std::stof(argv[i]);
    } catch (...) {
        std::fprintf(stderr, "arena_sparring: argument %d (\"%s\") is not a number\n", i, argv[i]);
        std::exit(2);
    }
}

RemoteVehicle* opponent(const ArenaManager& manager, const zd::net::Client& net) {
    const auto* room = net.currentRoom();
    if (!room) return nullptr;
    for (const auto& [actor, player] : room->players) {
        if (actor == net.localActorNumber()) continue;
        auto* card = manager.cardOf(actor * zd::net::kViewsPerActor + 1);
        auto* remote = card ? card->getComponent<RemoteVehicle>() : nullptr;
        if (remote && remote->synchronisableObject) return remote;
    }
    return nullptr;
}

/// Throws `own` at the side of `target` from a few metres off, flying level.
void charge(LocalVehicle& own, const RemoteVehicle& target) {
    auto* body = own.carController ? own.carController->rigidbody() : nullptr;
    if (!body) return;
    const zd::Transform& t = target.synchronisableObject->transform();
    zd::vec3 side = t.right();
    side.y = 0;
    side = glm::normalize(side);
    body->setUseGravity(false);
    body->setPose(t.position() + side * 7.0f + zd::vec3(0, 0.1f, 0), zd::lookRotation(-side, zd::vec3(0, 1, 0)));
    body->setAngularVelocity(zd::vec3(0));
    body->setVelocity(-side * 14.0f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: arena_sparring PORT [HIT=12] [EVERY_S=1.5] [AFTER_S=6] [STAY_S=40]\n");
        return 2;
    }
    const auto port = static_cast<std::uint16_t>(argOr(argc, argv, 1, 0));
    const float hit = argOr(argc, argv, 2, 12), every = argOr(argc, argv, 3, 1.5f);
    const float after = argOr(argc, argv, 4, 6), stay = argOr(argc, argv, 5, 40);
    bench::ArenaRig rig;
    std::string error;
    if (!rig.build(error)) {
        std::fprintf(stderr, "arena_sparring: %s\n", error.c_str());
        return 1;
    }
    auto& manager = rig.addClient(port, "Sparring");
    const auto& net = *rig.nets().front();
    RemoteVehicle* target = nullptr;
    if (!rig.runUntil([&] { return (target = opponent(manager, net)) != nullptr; }, 60)) {
        std::fprintf(stderr, "arena_sparring: no other player's car came\n");
        return 1;
    }
    zd::log::info("sparring: found the car of player {}", target->netraView->ownerActorNumber());
    zd::Ref<RemoteVehicle> victim = target;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto nextHit = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(after));
    auto next = start;
    while (Clock::now() - start < std::chrono::duration<double>(stay)) {
        if (auto* v = victim.get(); v && !v->isDestroyed && Clock::now() >= nextHit) {
            if (hit > 0) {
                v->netraView->call("receiveDamageRPC", zd::net::CallTarget::All,
                                   {zd::net::Value(hit), zd::net::Value(std::int32_t(net.localActorNumber()))});
            } else if (auto* own = rig.ownCar(0)) {
                own->carController->canControl = false;
                charge(*own, *v);
            }
            zd::log::info("sparring: {}, its health was {}", hit > 0 ? "a hit" : "a ram", v->health());
            nextHit += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(every));
        }
        rig.engine().step();
        next += std::chrono::milliseconds(16);
        std::this_thread::sleep_until(next);
    }
    return 0;
}
