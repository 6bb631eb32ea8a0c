// Who each car this client drives by computer hunts, and the hunt handed to its driver.
// The arena's own robot hunts the car the way container publishes; seat robots and a
// player's car on autopilot hunt the nearest living car, robots included, since every
// car in the death match is an opponent. Nobody hunts a car still at its start position
// (its platform is there, or comes back there) until it has once driven away from it, or
// for longer than a short grace.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <map>
#include <vector>

namespace zd {
class AIController;
}

namespace ZantorGames {

class ArenaManager;
class VehicleBehaviour;

namespace ArenaHunting {

/// How far (m, along the ground) from a start position a car counts as still on its platform.
inline constexpr float kPlatformReach = 6.0f;
/// How long (s) after it is built a car that stays at its start is left alone: a car that never
/// drives off (a player gone from the keys, a car rolled over on its pad) must not stall the match.
inline constexpr float kPadGrace = 15.0f;

struct Prey {
    zd::GameObject* car = nullptr;
    std::int32_t viewId = 0;
    bool robot = false;
};

bool onStartPlatform(const zd::GameObject& car, const std::vector<zd::Ref<zd::GameObject>>& starts);
/// Every living car of `manager`'s cards, except those that have not yet left their start, into `out`.
void preyFor(const ArenaManager& manager, std::vector<Prey>& out);
/// The car `hunter` goes for now, never its own (null: none, it roams). `publishedTarget` is the room's "target_id".
zd::GameObject* pick(const std::vector<Prey>& prey, const VehicleBehaviour& hunter, std::int32_t publishedTarget);

} // namespace ArenaHunting

class ArenaRobotPilot : public zd::Component {
public:
    /// The local player's car is driven by the same hunt (headless matches without players).
    static inline bool autopilot = false;

    zd::Ref<ArenaManager> manager;

    void update() override;

private:
    void steer(VehicleBehaviour& role, zd::AIController& ai, std::int32_t published);
    zd::AIController* autopilotOf(VehicleBehaviour& role);

    struct Seen {
        int hits = 0;
        int flips = 0;
    };
    std::map<std::uint64_t, Seen> _seen; ///< rams and flips logged so far, by the driving car's instance
    std::vector<ArenaHunting::Prey> _prey; ///< this frame's, shared by every car this client drives
};

} // namespace ZantorGames
