// The game-play handler's pause toggle, events and exits, and the package's own stored values.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/Prefs.h"
#include "platform/traffic/TrafficGameplay.h"
#include "platform/traffic/TrafficPlayer.h"
#include "platform/traffic/TrafficStore.h"

#include <gtest/gtest.h>

#include <string>

namespace zd {
namespace {

class TrafficGameplayTest : public ::testing::Test {
protected:
    Engine engine;
    MemoryPreferenceStore store;
    ScopedPrefs prefs{store};
    TrafficGameplay* play = GameObject::create("Gameplay")->addComponent<TrafficGameplay>();
};

TEST_F(TrafficGameplayTest, PauseTogglesBetweenPausedAndResumed) {
    std::string seen;
    auto a = TrafficGameplay::paused().subscribe([&] { seen += "P"; });
    auto b = TrafficGameplay::resumed().subscribe([&] { seen += "R"; });
    play->togglePause();
    EXPECT_TRUE(play->isPaused());
    play->togglePause();
    play->togglePause();
    EXPECT_EQ(seen, "PRP");
}

TEST_F(TrafficGameplayTest, ThePlayersWreckIsPassedOnAndStartRunStartsScoring) {
    auto* player = GameObject::create("Car")->addComponent<TrafficPlayer>();
    int wrecks = 0;
    auto link = TrafficGameplay::wrecked().subscribe([&](TrafficPlayer& p) {
        EXPECT_EQ(&p, player);
        ++wrecks;
    });
    EXPECT_FALSE(player->playing);
    play->startRun();
    EXPECT_TRUE(player->playing);
    player->wreck();
    player->wreck();
    EXPECT_EQ(wrecks, 1) << "a run is wrecked once";
}

TEST_F(TrafficGameplayTest, ExitsGoToWhoeverAnswersThem) {
    std::string taken;
    play->mainMenu(true); // unanswered: logged, nothing else
    {
        auto menu = TrafficGameplay::mainMenuExit().answer([&](bool ad) { taken += ad ? "menu+ad " : "menu "; });
        auto again = TrafficGameplay::restartExit().answer([&] { taken += "restart "; });
        play->mainMenu(false);
        play->mainMenu(true);
        play->restart();
    }
    play->restart();
    EXPECT_EQ(taken, "menu menu+ad restart ");
}

TEST_F(TrafficGameplayTest, TheStoreKeepsTheBestScoreAndAddsUpCurrency) {
    EXPECT_EQ(TrafficStore::bestScore(), 0);
    TrafficStore::offerScore(120);
    TrafficStore::offerScore(80);
    EXPECT_EQ(TrafficStore::bestScore(), 120);
    TrafficStore::addCurrency(300);
    TrafficStore::addCurrency(204);
    EXPECT_EQ(store.getInt("Currency", -1), 504);
    EXPECT_EQ(store.getInt("bestScoreOneWay", -1), 120);
}

} // namespace
} // namespace zd
