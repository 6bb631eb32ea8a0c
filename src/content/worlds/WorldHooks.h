// Where game code joins a world's markers without the worlds knowing it: the session
// registers what the start marker carries, the contracts what a contract position
// carries, the arena what its start positions and robot spawn points carry.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"

#include <functional>
#include <string>
#include <vector>

namespace ZantorGames {

struct ContractOfferDesc;

struct WorldMarker {
    zd::GameObject* object = nullptr;
    /// A contract position's offers, in file order (null for other markers).
    const std::vector<ContractOfferDesc>* offers = nullptr;
};

/// Marker kinds handed to hooks: "StartPosition", "RepairPoint", "ContractPosition",
/// "ArenaStartPosition", "RobotSpawn", and "World" (the world's root, once, after all others).
using WorldHook = std::function<void(const std::vector<WorldMarker>&)>;

class WorldHooks {
public:
    /// Hooks `kind` until the registration goes; the newest hook of a kind is the one run.
    static zd::Registration add(const std::string& kind, WorldHook hook);
    /// Called by the builder with every marker of the kind, in file order.
    static void run(const std::string& kind, const std::vector<WorldMarker>& markers);
};

} // namespace ZantorGames
