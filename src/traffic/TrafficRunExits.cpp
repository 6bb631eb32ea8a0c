/*
 * Carries out the exits of a traffic run: the score is stored first, then the world manager loads
 * the next world.
 */
#include "traffic/TrafficRunExits.h"

#include "data/PlayerModel.h"
#include "flow/WorldManager.h"
#include "platform/traffic/TrafficPlayer.h"
#include "platform/traffic/TrafficStore.h"

namespace ZantorGames {

// The score loses its fraction, so 1234.9 is offered as 1234. Without a current player nothing is
// stored, but the exit still goes ahead.
void TrafficRunExits::keepBestScore() {
    auto* player = zd::TrafficPlayer::current();
    if (!player) return;
    const int score = int(player->run.score);
    PlayerModel::instance().setTrafficMaxScore(score);
    zd::TrafficStore::offerScore(score);
}

void TrafficRunExits::mainMenu(bool withAd) {
    keepBestScore();
    WorldManager::instance().loadPreloader(Enums::MainWorlds::Garage, withAd, "from_traffic_to_garage");
}

void TrafficRunExits::restart() {
    keepBestScore();
    auto& worlds = WorldManager::instance();
    // Loads the world that is already current, which starts the same run afresh.
    worlds.loadPreloader(worlds.currentMainWorld(), true, "restart_traffic");
}

} // namespace ZantorGames
