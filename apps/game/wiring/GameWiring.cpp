/*
 * Ties game types to the session modes that play them and connects parts of the game that answer
 * one another. The constructor gathers the registrations in one list, held for the object's
 * lifetime, then installs the session's game state. The destructor clears the vehicle game state.
 */
#include "wiring/GameWiring.h"

#include "arena/ArenaMode.h"
#include "arena/ArenaPlayerScript.h"
#include "contracts/FreeRoamMode.h"
#include "platform/vehicle/VehicleGameState.h"
#include "pursuit/PolicePursuitManager.h"
#include "pursuit/PursuitMode.h"
#include "session/SessionGameState.h"
#include "session/GameScript.h"
#include "session/SessionModes.h"
#include "traffic/TrafficMode.h"

namespace ZantorGames {
namespace {

template <typename Mode> SessionModes::Factory make() {
    return [] { return std::make_unique<Mode>(); };
}

} // namespace

GameWiring::GameWiring() {
    using Type = Enums::GameType;
    // "Online" has no screen of its own; it drives as free roam.
    _links.push_back(SessionModes::add(Type::Local, make<FreeRoamMode>()));
    _links.push_back(SessionModes::add(Type::Online, make<FreeRoamMode>()));
    _links.push_back(SessionModes::add(Type::Pursuit, make<PursuitMode>()));
    _links.push_back(SessionModes::add(Type::Traffic, make<TrafficMode>()));
    _links.push_back(SessionModes::add(Type::Arena, make<ArenaMode>()));
    _links.push_back(GameScript::takeOffArenaParts().answer([](zd::GameObject& car) { ArenaPlayerScript::takeOffFrom(car); }));
    for (auto& link : PolicePursuitManager::answerFlow()) _links.push_back(std::move(link));
    SessionGameState::install();
}

// The body runs before the members are destroyed, so the game state is cleared while the links
// still stand.
GameWiring::~GameWiring() { zd::VehicleGameState::install(nullptr); }

} // namespace ZantorGames
