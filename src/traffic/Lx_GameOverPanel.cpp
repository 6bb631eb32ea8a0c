/*
 * Turns a wreck event into the results screen and its payout. The subscription made on enable
 * starts a routine that waits, opens the content, fills in the texts, pays the money and then
 * starts the reveal animations. The two exits share one path: click sound, short wait, loader,
 * then the call into the gameplay object. The content's active state doubles as the mark that this
 * run has been paid.
 */
#include "traffic/Lx_GameOverPanel.h"

#include "data/PlayerModel.h"
#include "flow/Loader.h"
#include "platform/core/GameObject.h"
#include "platform/traffic/TrafficGameplay.h"
#include "platform/traffic/TrafficPlayer.h"
#include "platform/traffic/TrafficStore.h"
#include "platform/ui/Text.h"
#include "sounds/SoundEffects.h"
#include "traffic/RevealAnimation.h"
#include "traffic/TrafficRunValues.h"

#include <fmt/format.h>

#include <cmath>

namespace ZantorGames {

namespace {
void put(const zd::Ref<zd::Text>& text, std::string value) {
    if (auto* t = text.get()) t->setText(std::move(value));
}
} // namespace

int Lx_GameOverPanel::totalDistanceMoneyMP() const { return zd::trafficSettings().distanceMoneyMultiplier; }
int Lx_GameOverPanel::totalNearMissMoneyMP() const { return zd::trafficSettings().nearMissMoneyMultiplier; }
int Lx_GameOverPanel::totalOverspeedMoneyMP() const { return zd::trafficSettings().highSpeedMoneyMultiplier; }
int Lx_GameOverPanel::totalOppositeDirectionMP() const { return zd::trafficSettings().oppositeDirectionMoneyMultiplier; }

void Lx_GameOverPanel::onEnable() {
    // The run's figures are taken when the event arrives and passed by value, so the routine does
    // not need the player after its wait.
    _wreckLink = zd::TrafficGameplay::wrecked().subscribe(
        [this](zd::TrafficPlayer& player) { startRoutine(DisplayResults(runValuesOf(player))); });
}

void Lx_GameOverPanel::onDisable() { _wreckLink.reset(); }

zd::Routine Lx_GameOverPanel::DisplayResults(TrafficRunValues run) {
    co_await zd::realSeconds(1);
    auto* shown = content.get();
    // Checked after the wait, so if two wreck events come within a second, the first routine opens
    // the content and the second stops here without paying again.
    if (!shown || shown->activeSelf()) co_return;
    SoundEffects::pauseBgSounds(true);
    shown->setActive(true);

    const TrafficPayout pay = TrafficPayout::of(run, zd::trafficSettings());
    // Rounded down first, since the format alone would round to nearest: 1234.7 shows as 1234, not
    // 1235.
    put(totalScore, fmt::format("{:.0f}", std::floor(run.score)));
    put(totalDistance, fmt::format("{:.2f}", run.distance));
    put(totalNearMiss, fmt::format("{}", run.nearMisses));
    put(totalOverspeed, fmt::format("{:.1f}", run.highSpeed));
    put(totalOppositeDirection, fmt::format("{:.1f}", run.oppositeDirection));
    put(totalDistanceMoney, fmt::format("{}", pay.distanceMoney));
    put(totalNearMissMoney, fmt::format("{}", pay.nearMissMoney));
    put(totalOverspeedMoney, fmt::format("{}", pay.overspeedMoney));
    put(totalOppositeDirectionMoney, fmt::format("{}", pay.oppositeDirectionMoney));

    // With parts of 100, 50, 30 and 20 the profile earns 200, while the package's currency below
    // grows by 180.
    PlayerModel::instance().earnMoney(pay.total());
    put(totalMoney, fmt::format("{}", pay.total()));
    zd::TrafficStore::addCurrency(pay.currency());

    // Comes after the content is switched on, because Animate does nothing on an object that is
    // inactive in the hierarchy.
    for (auto* reveal : gameObject().getComponentsInChildren<RevealAnimation>()) reveal->Animate();
}

// The callback is taken by value so that the coroutine keeps it alive over the wait; a reference
// would dangle once leave returns.
zd::Routine Lx_GameOverPanel::wait(std::function<void()> callback, float delay) {
    co_await zd::realSeconds(delay);
    callback();
}

// The exit is held back until the click has sounded: a clip of 0.2 s gives a wait of 0.3 s. The
// loader is shown before the exit is called.
void Lx_GameOverPanel::leave(std::function<void()> exit) {
    SoundEffects::playClick2();
    startRoutine(wait(
        [this, exit = std::move(exit)] {
            if (auto* loader = gameObject().getComponentInChildren<Loader>(true)) loader->show();
            exit();
        },
        SoundEffects::click2Length() + 0.1f));
}

void Lx_GameOverPanel::MainMenu() {
    leave([] {
        if (auto* play = zd::TrafficGameplay::instance()) play->mainMenu(false);
    });
}

void Lx_GameOverPanel::playAgain() {
    leave([] {
        if (auto* play = zd::TrafficGameplay::instance()) play->restart();
    });
}

} // namespace ZantorGames
