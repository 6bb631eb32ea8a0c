// The session-wide blackboard: what kind of session runs and its live state,
// shared by the menus, the driving session, the pursuit, the arena and the
// contracts. It also launches each game type and brings the player back to
// the garage, always through the pre-loader.
#pragma once

#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Registration.h"
#include "platform/vehicle/CarController.h"

namespace ZantorGames {

class AdditiveSceneManager;

class GameManager {
public:
    /// Created on first use with the defaults below.
    static GameManager& Instance();
    /// Forgets the manager (a new engine, tests).
    static void resetInstance();

    Enums::GameType gameType = Enums::GameType::Local;
    Enums::PursuitType pursuitType = Enums::PursuitType::Easy;
    Enums::GamePhase gamePhase = Enums::GamePhase::NotStarted;
    bool gameFinished = false;
    bool pursuitLevelTimer = false;
    bool fromGameToGarage = false;
    bool buttonPressed = false;
    bool blockRaycast = false;
    bool characterOutOfCar = false;
    bool isShowingContract = false;
    bool contractTaken = false;
    /// Car speed to the displayed unit.
    float speedMultiplayer = 0;
    zd::Ref<AdditiveSceneManager> additiveSceneManager;
    zd::Ref<zd::CarController> vcx_CarController;
    zd::Ref<zd::GameObject> localVehicle;
    /// The local player's arena behaviour.
    zd::Ref<zd::Component> playerRefference;
    float health = 100;
    int moneyPerKill = 1000;
    int winnerDefaultMoney = 2000;
    /// A result page has paid this arena match: leaving pays nothing more. Cleared when a match starts or is left.
    bool arenaMatchPaid = false;

    static bool isTraffic() { return Instance().gameType == Enums::GameType::Traffic; }
    /// The LocalVehicle component of `localVehicle` (the arena's own type).
    template <typename LocalVehicle> LocalVehicle* LocalBehaviourRefference() const {
        auto* v = localVehicle.get();
        return v ? v->template getComponent<LocalVehicle>() : nullptr;
    }

    void loadFreeMode();
    void loadPoliceMode();
    void loadTrafficMode();
    void loadArenaMode();
    void backToGarage(bool withAd);

    /// The local arena player's kills, 0 when they cannot be read.
    static int arenaKills();
    /// What an arena match pays for `kills`: per kill, and the winner's sum on top for a win.
    int arenaMatchMoney(int kills, bool win) const;
    /// Pays a result page's `money` unless this match is paid already.
    void payArenaMatch(int money);

    /// Keeps the player's car and gives it the profile's assists.
    void setCuccrentCarController(zd::CarController* carController);
    void doDeathAction();
    /// Locks the touch driving controls (the vehicle package's global lock).
    static void closeInputs();
    static void openInputs();
    /// True while the touch driving controls are locked.
    static bool inputsClosed();

private:
    GameManager() = default;
    zd::Registration _links[2];
};

} // namespace ZantorGames
