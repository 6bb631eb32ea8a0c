/*
 * Builds the arena's screen parts: a kill board under the HUD and two result pages under the
 * canvas. The board makes no rows here; it gets boardRow as a function to call with the row
 * holder. The lose and win pages share one template, start hidden, and their scripts are handed
 * back in ArenaPagesParts together with the board.
 */
#include "content/game/ArenaPages.h"

#include "arena/ArenaDashboardUI.h"
#include "arena/ArenaResultPages.h"
#include "arena/DashBoardCard.h"
#include "content/game/GameUiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "session/GameUIController.h"

namespace ZantorGames {

namespace kit = GameUiKit;
using zd::GameObject;
using zd::vec2;
using zd::vec4;

namespace {

constexpr float kRowWidth = 300, kRowHeight = 40, kRowGap = 4;
const vec4 kRed{0.95f, 0.25f, 0.2f, 1};

DashBoardCard* boardRow(GameObject& rows) {
    // Counted before the new row is attached, so the first row gets 0 and the third -2 * 44 = -88.
    // Reading childCount after kit::panel would leave the first slot empty.
    const float y = -float(rows.transform().childCount()) * (kRowHeight + kRowGap);
    auto* back = kit::panel("DashBoardCard", &rows, vec2(0, 1), vec2(0, y), vec2(kRowWidth, kRowHeight));
    GameObject* row = &back->gameObject();
    auto* card = row->addComponent<DashBoardCard>();
    card->posIndex = kit::label("posIndex", row, vec2(0, 0.5f), vec2(4, 0), vec2(30, kRowHeight), "1", 22,
                                zd::TextAnchor::MiddleCenter, kit::kAccent);
    auto* icon = zd::ui::createImage("playerIcon", row, vec2(0, 0.5f), vec2(36, 0), vec2(56, 30));
    icon->preserveAspect = true;
    // Off until there is a picture to show, because an image without a sprite would appear as a
    // plain block.
    icon->setEnabled(false);
    card->playerIcon = icon;
    card->playerName = kit::label("playerName", row, vec2(0, 0.5f), vec2(98, 0), vec2(128, kRowHeight), "", 18,
                                  zd::TextAnchor::MiddleLeft);
    auto* tag = kit::panel("robotTag", row, vec2(1, 0.5f), vec2(-52, 0), vec2(40, 20),
                          vec4(kit::kAccent.r, kit::kAccent.g, kit::kAccent.b, 0.85f));
    kit::label("Label", &tag->gameObject(), vec2(0.5f), vec2(0), vec2(40, 20), "BOT", 12, zd::TextAnchor::MiddleCenter,
               vec4(0.05f, 0.06f, 0.08f, 1));
    // Hidden by default, like the red line below; the card keeps both objects so that they can be
    // switched on per row.
    tag->gameObject().setActive(false);
    card->robotTag = &tag->gameObject();
    card->killsCount = kit::label("killsCount", row, vec2(1, 0.5f), vec2(-10, 0), vec2(30, kRowHeight), "0", 20,
                                  zd::TextAnchor::MiddleRight);
    // Drawn last, across the whole row.
    auto* line = zd::ui::createImage("redLine", row, vec2(0.5f), vec2(0), vec2(kRowWidth - 16, 4), kRed);
    line->raycastTarget = false;
    line->gameObject().setActive(false);
    card->redLine = &line->gameObject();
    return card;
}

ArenaDashboardUI* board(GameUIController& hud) {
    GameObject* root = &hud.gameObject();
    GameObject* holder = zd::ui::createObject("ArenaDashboardUI", root, vec2(0, 1), vec2(140, -24), vec2(kRowWidth, 260));
    // Lists the holder among the HUD's elements under the arena game type.
    hud.uIElements.push_back({holder, {Enums::GameType::Arena}});
    kit::label("Title", holder, vec2(0, 1), vec2(4, 0), vec2(kRowWidth, 28), "KILLS", 18, zd::TextAnchor::MiddleLeft,
               kit::kAccent);
    // The height of 230 takes five rows: 5 * 40 + 4 * 4 = 216. A sixth would end at 260 and run
    // past it.
    GameObject* rows = zd::ui::createObject("dashBoardParent", holder, vec2(0, 1), vec2(0, -32), vec2(kRowWidth, 230));
    auto* dashboard = holder->addComponent<ArenaDashboardUI>();
    dashboard->dashBoardParent = rows;
    dashboard->dashBoardCard = [](GameObject& parent) { return boardRow(parent); };
    return dashboard;
}

/// The shade over the whole screen is the page's own picture; the card in the middle is its first child.
template <typename Page> Page* resultPage(GameObject* canvas, const char* name, const char* title, vec4 titleColor) {
    // Page must be a component with carIcon, killsCountText, earnedMoneyTitleText and
    // backToGarage(); a new kind of result page needs the same members.
    GameObject* page = kit::stretched(name, canvas);
    auto* shade = page->addComponent<zd::Image>();
    shade->color = vec4(0, 0, 0, 0.45f);
    auto* script = page->addComponent<Page>();
    const kit::ResultCard card = kit::resultCard(page, 400, title, 56, 44, titleColor);
    script->carIcon = card.carIcon;
    script->killsCountText = kit::resultRow(card.card, "killsCountText", "ENEMIES DESTROYED", 70, 240, "0", 28);
    script->earnedMoneyTitleText = kit::resultRow(card.card, "earnedMoneyTitleText", "MONEY EARNED", 14, 240, "$ 0", 28);
    // The lambda holds a plain pointer to the script. The button sits inside the script's own
    // page, so both go when the page is destroyed.
    kit::garageButton(card.card, "backToGarage", [script] { script->backToGarage(); });
    // Switched off last, once the page is complete and wired.
    page->setActive(false);
    return script;
}

} // namespace

ArenaPagesParts buildArenaPages(GameObject* canvas, GameUIController& hud) {
    ArenaPagesParts parts;
    parts.board = board(hud);
    parts.pages.push_back(resultPage<ArenaLosePopup>(canvas, "ArenaLosePopup", "GAME OVER", kRed));
    parts.pages.push_back(resultPage<ArenaWinPopup>(canvas, "ArenaWinPopup", "YOU WIN", kit::kAccent));
    return parts;
}

} // namespace ZantorGames
