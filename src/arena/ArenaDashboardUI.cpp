#include "arena/ArenaDashboardUI.h"

#include "arena/ArenaProperties.h"
#include "arena/ArenaResultPages.h"
#include "arena/ArenaRobots.h"
#include "arena/DashBoardCard.h"
#include "platform/core/Log.h"
#include "platform/net/Client.h"
#include "pages/PageEngineScript.h"

#include <algorithm>
#include <map>

namespace ZantorGames {

namespace {

std::map<const zd::net::Client*, zd::Ref<ArenaDashboardUI>>& boards() {
    static std::map<const zd::net::Client*, zd::Ref<ArenaDashboardUI>> bound;
    return bound;
}

bool has(const zd::net::Player& p, const char* key) {
    const auto* v = p.property(key);
    return v && !v->isAbsent();
}

} // namespace

ArenaDashboardUI* ArenaDashboardUI::of(const zd::net::Client& client) {
    auto it = boards().find(&client);
    return it == boards().end() ? nullptr : it->second.get();
}

void ArenaDashboardUI::refresh(const zd::net::Client& client, bool testEnd) {
    auto* board = of(client);
    const auto* room = client.currentRoom();
    if (!board || !room) return;
    if (testEnd)
        board->updateDashboard(*room);
    else
        board->initDashboard(*room);
}

void ArenaDashboardUI::bind(zd::net::Client& client) {
    if (_net) boards().erase(_net);
    _net = &client;
    _ended = false;
    boards()[_net] = this;
    for (auto& card : dashBoardCards)
        if (auto* c = card.get()) c->net = _net;
}

void ArenaDashboardUI::onDestroy() {
    if (_net && of(*_net) == this) boards().erase(_net);
}

void ArenaDashboardUI::initDashboard(const zd::net::Room& room) {
    updatePlayerList(room);
    setCards();
}

void ArenaDashboardUI::updatePlayerList(const zd::net::Room& room) {
    playerList.clear();
    destroyedCount = 0;
    for (const auto& [actor, player] : room.players) {
        // A player the room only keeps for a while has no car in the match.
        if (player.isInactive) continue;
        if (has(player, ArenaKeys::destroyed)) ++destroyedCount;
        playerList.push_back({ArenaProperties::intOr(player.properties, ArenaKeys::kills, 0), actor, false, actor, 0});
    }
    // A destroyed robot has no row.
    for (const ArenaRobot& robot : ArenaRobots::list(room))
        if (!robot.destroyed) playerList.push_back({robot.kills, room.masterClientId, true, 0, robot.slot});
    std::stable_sort(playerList.begin(), playerList.end(), SortByKills{});
}

void ArenaDashboardUI::createCards() {
    if (!dashBoardCards.empty() || !dashBoardCard) return;
    auto* parent = dashBoardParent ? dashBoardParent.get() : &gameObject();
    for (int i = 0; i < kRows; ++i) {
        DashBoardCard* card = dashBoardCard(*parent);
        if (!card) continue;
        card->net = _net;
        card->hide();
        dashBoardCards.push_back(card);
    }
}

void ArenaDashboardUI::setCards() {
    createCards();
    for (std::size_t i = 0; i < dashBoardCards.size(); ++i) {
        auto* card = dashBoardCards[i].get();
        if (!card) continue;
        if (i < playerList.size())
            card->show(playerList[i]);
        else
            card->hide();
    }
}

bool ArenaDashboardUI::matchIsOver(const zd::net::Room& room, int destroyed) {
    return destroyed + 1 >= room.playerCount() && ArenaRobots::allDestroyed(room);
}

void ArenaDashboardUI::updateDashboard(const zd::net::Room& room) {
    initDashboard(room);
    if (_ended || !matchIsOver(room, destroyedCount)) return;
    _ended = true;
    // Only the master may close the room; every client tests, so whichever is master does it.
    if (_net && _net->isMasterClient() && room.isOpen) _net->setRoomOpen(false);
    const auto* me = _net ? _net->localPlayer() : nullptr;
    const bool lost = me && has(*me, ArenaKeys::destroyed);
    zd::log::info("arena: the match is over, {}", lost ? "lost" : "won");
    // The player's own death has scheduled the lose page already.
    if (lost) return;
    _winWaits = 0;
    showWinPage();
}

void ArenaDashboardUI::showWinPage() {
    auto* pages = resultPages.get();
    if (!pages) return;
    // The last kill may still be on its way to the server, and the page pays what it reads.
    constexpr int kMaxWaits = 40;
    if (_net && _net->pendingWrites() > 0 && _winWaits++ < kMaxWaits) {
        invoke([this] { showWinPage(); }, 0.05f);
        return;
    }
    pages->change<ArenaWinPopup>();
}

void ArenaDashboardUI::showArenaLosePopup(float delay) {
    auto* pages = resultPages.get();
    if (!pages) return;
    zd::Ref<PageEngineScript> ref = pages;
    auto show = [ref] {
        if (auto* p = ref.get()) p->change<ArenaLosePopup>();
    };
    // Timed on the pages' own object: the board hides with the display, the pages never do.
    if (delay <= 0)
        show();
    else
        pages->invoke(show, delay);
}

} // namespace ZantorGames
