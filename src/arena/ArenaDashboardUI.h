// The arena's score board: one row per player and per robot still fighting, sorted by
// kills, rebuilt from the room's properties whenever something changes. It also decides
// when the match is over and which result page this client's player sees.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/net/Room.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace zd::net {
class Client;
}

namespace ZantorGames {

class DashBoardCard;
class PageEngineScript;

class ArenaDashboardUI : public zd::Component {
public:
    struct PlayerAndKills {
        int kills = 0;
        /// The room player (for a robot the master client), by actor number.
        std::int32_t netraPlayer = 0;
        bool isBot = false;
        /// 0 for a robot.
        std::int32_t actorNumber = 0;
        /// Which robot of the room's roster (only for a robot).
        int robotSlot = 0;
    };
    /// Highest kills first; equal kills compare equal.
    struct SortByKills {
        bool operator()(const PlayerAndKills& a, const PlayerAndKills& b) const { return a.kills > b.kills; }
    };
    static constexpr int kRows = 10;

    zd::Ref<zd::GameObject> dashBoardParent;
    /// Makes one row under the parent (the row template).
    std::function<DashBoardCard*(zd::GameObject& parent)> dashBoardCard;
    std::vector<zd::Ref<DashBoardCard>> dashBoardCards;
    std::vector<PlayerAndKills> playerList;
    int destroyedCount = 0;
    /// The pages the result is shown on (the session's in-game pages).
    zd::Ref<PageEngineScript> resultPages;

    /// The board that shows `client`'s room, if one is bound to it.
    static ArenaDashboardUI* of(const zd::net::Client& client);
    /// Rebuilds `client`'s board, and with `testEnd` also tests for the end of the match.
    static void refresh(const zd::net::Client& client, bool testEnd);

    void bind(zd::net::Client& client);
    zd::net::Client* client() const { return _net; }

    void initDashboard(const zd::net::Room& room);
    void updatePlayerList(const zd::net::Room& room);
    void createCards();
    void setCards();
    void updateDashboard(const zd::net::Room& room);
    /// The lose page after `delay` seconds of game time.
    void showArenaLosePopup(float delay);

    /// Every player but one is destroyed (or gone) and no robot still fights.
    static bool matchIsOver(const zd::net::Room& room, int destroyedCount);
    bool matchEnded() const { return _ended; }

    void onDestroy() override;

private:
    void showWinPage();

    zd::net::Client* _net = nullptr;
    bool _ended = false;
    int _winWaits = 0;
};

} // namespace ZantorGames
