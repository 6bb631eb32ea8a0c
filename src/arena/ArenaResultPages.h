// The pages that end an arena match for this client's player: the lose page, the win
// page (its content revealed after a moment) and a combined result panel. Each pays
// the match once through the game manager and shows the kills and the money.
#pragma once

#include "pages/AbstractUIScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <optional>

namespace zd {
class Image;
class Text;
} // namespace zd
namespace zd::net {
struct Player;
}

namespace ZantorGames {

class ArenaLosePopup : public AbstractUIScript {
public:
    zd::Ref<zd::Text> killsCountText;
    zd::Ref<zd::Text> earnedMoneyTitleText;
    /// The player's car beside the figures.
    zd::Ref<zd::Image> carIcon;

    void show() override;
    void backToGarage();
};

class ArenaWinPopup : public AbstractUIScript {
public:
    static constexpr float kRevealDelay = 4;
    zd::Ref<zd::Text> killsCountText;
    zd::Ref<zd::Text> earnedMoneyTitleText;
    zd::Ref<zd::Image> carIcon;

    void show() override;
    void backToGarage();

private:
    zd::Routine reveal();
};

class ArenaWinLosePopUp : public zd::Component {
public:
    zd::Ref<zd::GameObject> bg;
    zd::Ref<zd::GameObject> popup;
    zd::Ref<zd::Text> header;
    zd::Ref<zd::Text> earnedMoneyText;
    zd::Ref<zd::Text> enemyKilledCount;
    std::optional<int> earnedMoney;
    std::optional<int> kills;

    void initPopUp(bool isWin, const zd::net::Player* owner, bool isGameFinished);

private:
    zd::Routine reveal();
};

} // namespace ZantorGames
