/*
 * Ends a match for the local player by working out the money from kills and outcome, paying it
 * through the game manager and writing the figures on the page. The lose and win pages share
 * settle, which takes the kills from the game manager, while the combined panel reads them from
 * the owner's published properties. Where the content is revealed late, payment and figures are
 * done at once and only the display waits.
 */
#include "arena/ArenaResultPages.h"

#include "arena/ArenaProperties.h"
#include "data/PlayerModel.h"
#include "flow/GameManager.h"
#include "flow/Loader.h"
#include "pages/PageEngineScript.h"
#include "platform/core/Engine.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Transform.h"
#include "platform/net/Player.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sounds/SoundEffects.h"

namespace ZantorGames {

namespace {

/// "$ " followed by the sum, as the result pages write money.
std::string arenaMoneyText(int money) { return "$ " + std::to_string(money); }

/// Pays the match (once) and writes its figures.
void settle(bool win, zd::Text* killsText, zd::Text* moneyText, zd::Image* carIcon) {
    // The amount paid and the amount shown are the same value, so the page cannot disagree with
    // the payment.
    auto& gm = GameManager::Instance();
    const int kills = GameManager::arenaKills();
    const int money = gm.arenaMatchMoney(kills, win);
    gm.payArenaMatch(money);
    if (killsText) killsText->setText(std::to_string(kills));
    if (moneyText) moneyText->setText(arenaMoneyText(money));
    if (carIcon && zd::Engine::exists())
        carIcon->sprite = zd::Engine::current().resources().load<zd::Sprite>(
            "Vehicles/Icons/" + std::string(nameOf(PlayerModel::instance().selectedCar())));
    SoundEffects::pauseBgSounds(true);
}

std::string numberOr(const std::optional<int>& n) { return n ? std::to_string(*n) : std::string(); }

} // namespace

void ArenaLosePopup::show() {
    AbstractUIScript::show();
    settle(false, killsCountText.get(), earnedMoneyTitleText.get(), carIcon.get());
}

void ArenaLosePopup::backToGarage() {
    SoundEffects::playClick2();
    // The return waits until the click sound has played, while the Loader page is requested
    // straight away.
    doDelayed(SoundEffects::click2Length(), [] { GameManager::Instance().backToGarage(true); });
    changePage<Loader>();
}

void ArenaWinPopup::show() {
    AbstractUIScript::show();
    startRoutine(reveal());
    settle(true, killsCountText.get(), earnedMoneyTitleText.get(), carIcon.get());
}

// The objects are held as Refs and tested again after the wait, because the page may be gone
// before the delay ends.
zd::Routine ArenaWinPopup::reveal() {
    // The wreck of the last opponent gets its moment before the page covers it.
    auto* content = transform().childCount() > 0 ? &transform().getChild(0)->gameObject() : nullptr;
    zd::Ref<zd::GameObject> child = content;
    zd::Ref<zd::Image> background = gameObject().getComponent<zd::Image>();
    if (content) content->setActive(false);
    if (auto* b = background.get()) b->setEnabled(false);
    co_await zd::seconds(kRevealDelay);
    if (auto* c = child.get()) c->setActive(true);
    if (auto* b = background.get()) b->setEnabled(true);
}

void ArenaWinPopup::backToGarage() {
    SoundEffects::playClick();
    GameManager::Instance().backToGarage(false);
    changePage<Loader>();
}

// Clears the old figures first, so a reused panel cannot show those of an earlier match. If the
// owner or a whole-number kill count is missing, both figures stay blank and the payment is made
// with 0.
void ArenaWinLosePopUp::initPopUp(bool isWin, const zd::net::Player* owner, bool /*isGameFinished*/) {
    if (auto* b = bg.get()) b->setActive(false);
    if (auto* p = popup.get()) p->setActive(false);
    gameObject().setActive(true);
    kills.reset();
    if (const auto* k = owner ? owner->property(ArenaKeys::kills) : nullptr)
        if (const auto* n = k->get<std::int32_t>()) kills = *n;
    auto& gm = GameManager::Instance();
    earnedMoney.reset();
    if (kills) earnedMoney = gm.arenaMatchMoney(*kills, isWin);
    if (auto* h = header.get()) h->setText(isWin ? "YOU WIN" : "GAME OVER");
    gm.payArenaMatch(earnedMoney.value_or(0));
    if (auto* t = enemyKilledCount.get()) t->setText(numberOr(kills));
    if (auto* t = earnedMoneyText.get()) t->setText(numberOr(earnedMoney));
    startRoutine(reveal());
}

// Uses the win page's delay, for a win and a loss alike.
zd::Routine ArenaWinLosePopUp::reveal() {
    co_await zd::seconds(ArenaWinPopup::kRevealDelay);
    if (auto* b = bg.get()) b->setActive(true);
    if (auto* p = popup.get()) p->setActive(true);
}

} // namespace ZantorGames
