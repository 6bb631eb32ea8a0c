// A bare score board and result pages for one arena client, as the Game scene would give
// them but without its layout: rows with their texts, a red line and a robot tag.
#pragma once

#include "arena/ArenaDashboardUI.h"
#include "arena/ArenaResultPages.h"
#include "arena/DashBoardCard.h"
#include "pages/PageEngineScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace ZantorGames::test {

struct BoardKit {
    ArenaDashboardUI* board = nullptr;
    PageEngineScript* pages = nullptr;
    ArenaLosePopup* lose = nullptr;
    ArenaWinPopup* win = nullptr;

    /// The rows as the player sees them: rank, name, kills, red line, robot tag.
    struct Row {
        std::string rank, name, kills;
        bool redLine = false, robot = false;
    };
    std::vector<Row> rows() const {
        std::vector<Row> out;
        for (auto& ref : board->dashBoardCards) {
            auto* c = ref.get();
            if (!c || !c->gameObject().activeSelf()) continue;
            out.push_back({c->posIndex->text, c->playerName->text, c->killsCount->text,
                           c->redLine->activeSelf(), c->robotTag->activeSelf()});
        }
        return out;
    }
};

inline zd::Text* kitText(const char* name, zd::GameObject* parent) {
    return zd::GameObject::create(name, parent)->addComponent<zd::Text>();
}

inline DashBoardCard* kitRow(zd::GameObject& parent) {
    auto* row = zd::GameObject::create("Row", &parent);
    auto* card = row->addComponent<DashBoardCard>();
    card->posIndex = kitText("posIndex", row);
    card->playerName = kitText("playerName", row);
    card->killsCount = kitText("killsCount", row);
    card->playerIcon = zd::GameObject::create("playerIcon", row)->addComponent<zd::Image>();
    card->redLine = zd::GameObject::create("redLine", row);
    card->robotTag = zd::GameObject::create("robotTag", row);
    return card;
}

template <typename Page> Page* kitPage(const char* name, zd::GameObject* parent) {
    auto* o = zd::GameObject::create(name, parent);
    o->addComponent<zd::Image>();
    auto* page = o->addComponent<Page>();
    zd::GameObject::create("Content", o);
    page->killsCountText = kitText("killsCountText", o);
    page->earnedMoneyTitleText = kitText("earnedMoneyTitleText", o);
    o->setActive(false);
    return page;
}

/// A board and pages; bound to `client` when one is given.
inline BoardKit makeBoard(const std::string& name, zd::net::Client* client = nullptr) {
    BoardKit k;
    auto* root = zd::GameObject::create("Board_" + name);
    k.pages = root->addComponent<PageEngineScript>();
    k.lose = kitPage<ArenaLosePopup>("ArenaLosePopup", root);
    k.win = kitPage<ArenaWinPopup>("ArenaWinPopup", root);
    k.pages->setPages({k.lose, k.win});
    auto* holder = zd::GameObject::create("ArenaDashboardUI", root);
    k.board = holder->addComponent<ArenaDashboardUI>();
    k.board->dashBoardParent = zd::GameObject::create("dashBoardParent", holder);
    k.board->dashBoardCard = [](zd::GameObject& parent) { return kitRow(parent); };
    k.board->resultPages = k.pages;
    if (client) k.board->bind(*client);
    return k;
}

} // namespace ZantorGames::test
