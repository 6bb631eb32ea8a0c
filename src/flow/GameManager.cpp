/*
 * Starts each kind of session and ends it. A load method sets gameType, sends analytics events and
 * asks WorldManager for the pre-loader with the main world to open next; backToGarage settles an
 * arena match first, then takes the same route to the garage. Behaviour supplied by other modules
 * is reached through FlowLinks, where the first call fetches the link and the second runs it. One
 * lazily created object holds the state.
 */
#include "flow/GameManager.h"

#include "data/PlayerModel.h"
#include "data/SessionLink.h"
#include "flow/AdditiveSceneManager.h"
#include "flow/FlowLinks.h"
#include "flow/WorldManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/vehicle/MobileControls.h"
#include "services/StatisticsUtil.h"

#include <algorithm>
#include <memory>

namespace ZantorGames {
namespace {

std::unique_ptr<GameManager>& slot() {
    static std::unique_ptr<GameManager> m;
    return m;
}

void trackWorld(std::string_view worldName) {
    std::string event = "select_world_";
    event += worldName;
    StatisticsUtil::trackEvent(event);
}

} // namespace

GameManager& GameManager::Instance() {
    auto& m = slot();
    if (!m) {
        // Stored before the links are made: their answers call Instance(), which must find this
        // object rather than build a second one.
        m.reset(new GameManager());
        // The data layer reads the session's type and difficulty through these links.
        m->_links[0] = SessionLink::gameTypeSource().answer([] { return Instance().gameType; });
        m->_links[1] = SessionLink::pursuitTypeSource().answer([] { return Instance().pursuitType; });
    }
    return *m;
}

void GameManager::resetInstance() {
    // Destroys the manager together with its two link registrations. References taken from
    // Instance() dangle from here on; the next call builds a new object with default values.
    slot().reset();
}

void GameManager::loadFreeMode() {
    StatisticsUtil::trackEvent("game_start_free");
    trackWorld(nameOf(PlayerModel::instance().savedPositionSceneName()));
    gameType = Enums::GameType::Local;
    WorldManager::instance().loadPreloader(Enums::MainWorlds::Game, true, "start_free");
}

void GameManager::loadPoliceMode() {
    gameType = Enums::GameType::Pursuit;
    pursuitLevelTimer = false;
    WorldManager::instance().loadPreloader(Enums::MainWorlds::Game, true, "start_police");
    FlowLinks::initPursuit()();
    StatisticsUtil::trackEvent("game_start_pursuit");
    trackWorld(FlowLinks::pursuitSceneName()(pursuitType));
}

void GameManager::loadTrafficMode() {
    gameType = Enums::GameType::Traffic;
    StatisticsUtil::trackEvent("game_start_traffic");
    // Only the stored Night value selects the night world; any other value opens the sunny one.
    const bool night = PlayerModel::instance().lastChoosedTrafficScene() == static_cast<int>(Enums::TrafficMode::Night);
    WorldManager::instance().loadPreloader(night ? Enums::MainWorlds::NightTraffic : Enums::MainWorlds::SunnyTraffic,
                                           true, "start_traffic");
}

void GameManager::loadArenaMode() {
    gameType = Enums::GameType::Arena;
    WorldManager::instance().loadPreloader(Enums::MainWorlds::Game, true, "start_arena");
    StatisticsUtil::trackEvent("Arena_Death_Match");
}

void GameManager::backToGarage(bool withAd) {
    if (gameType == Enums::GameType::Arena) {
        // An unreadable kill count pays nothing; the player still leaves. A result page that
        // paid the match has paid these kills already.
        const int kills = arenaKills();
        // Leaving never adds the winner's sum: 3 kills at the default rate pay 3 * 1000 = 3000.
        payArenaMatch(arenaMatchMoney(kills, false));
        // Cleared after the payment, so that the next match can pay again.
        arenaMatchPaid = false;
        FlowLinks::leaveArena()();
    }
    fromGameToGarage = true;
    zd::Time::setTimeScale(1);
    WorldManager::instance().loadPreloader(Enums::MainWorlds::Garage, withAd, "back_to_garage");
    openInputs();
}

int GameManager::arenaKills() { return std::max(0, FlowLinks::arenaKills()()); }

// With the defaults, 3 kills and a win give 2000 + 3 * 1000 = 5000.
int GameManager::arenaMatchMoney(int kills, bool win) const { return (win ? winnerDefaultMoney : 0) + kills * moneyPerKill; }

void GameManager::payArenaMatch(int money) {
    // The first call settles the match even when the sum is zero, so a later call pays nothing.
    if (arenaMatchPaid) return;
    arenaMatchPaid = true;
    if (money > 0) PlayerModel::instance().earnMoney(money);
    zd::log::info("arena: the match paid {}", money);
}

void GameManager::setCuccrentCarController(zd::CarController* carController) {
    // A null car clears the reference and skips the assists.
    vcx_CarController = carController;
    if (!carController) return;
    auto& profile = PlayerModel::instance();
    carController->ABS = profile.abs();
    carController->ESP = profile.esp();
    carController->TCS = profile.tc();
    carController->steeringHelper = profile.sh();
}

void GameManager::doDeathAction() {
    // Further deaths do not raise the failure action again while gameFinished stays set.
    if (gameFinished) return;
    gameFinished = true;
    FlowLinks::levelFailedAction()();
}

void GameManager::closeInputs() { zd::MobileControls::lock(); }

void GameManager::openInputs() { zd::MobileControls::unlock(); }

bool GameManager::inputsClosed() { return zd::MobileControls::locked(); }

} // namespace ZantorGames
