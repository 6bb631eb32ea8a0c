// Arena clients in one process for the benchmark and the sparring partner: the engine,
// a square pen with four start pads and the robot's spawn point, and one ArenaManager
// with its own networking client per player, all building their cars in this scene.
#pragma once

#include "arena/ArenaManager.h"
#include "arena/LocalVehicle.h"
#include "platform/core/Engine.h"
#include "platform/net/Client.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/Prefs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZantorGames::bench {

class ArenaRig {
public:
    ArenaRig();
    ~ArenaRig();

    /// Loads the game data and car templates and builds the pen; false (with `error`) when they fail.
    bool build(std::string& error);
    /// A player that joins a random room on the server at `port` now.
    ArenaManager& addClient(std::uint16_t port, const std::string& name);
    /// Client `i`'s own car, once it stands in the room.
    LocalVehicle* ownCar(int i) const;
    /// Steps the engine until `done`, for at most `seconds` of wall time.
    bool runUntil(const std::function<bool()>& done, double seconds);

    zd::Engine& engine() { return _engine; }
    const std::vector<std::unique_ptr<zd::net::Client>>& nets() const { return _nets; }
    const std::vector<ArenaManager*>& managers() const { return _managers; }

private:
    zd::MemoryPreferenceStore _store;
    zd::ScopedPrefs _prefs{_store};
    zd::Engine _engine;
    std::vector<std::unique_ptr<zd::net::Client>> _nets;
    std::vector<ArenaManager*> _managers;
};

/// Puts a car's body at a pose, at rest.
void standAt(VehicleBehaviour& role, zd::vec3 at, zd::quat rotation);

} // namespace ZantorGames::bench
