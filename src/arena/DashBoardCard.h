// One row of the arena's score board: rank, name, car icon, a robot tag on robots and
// a red line across a destroyed entry. The icon comes when its key reaches the room.
#pragma once

#include "arena/ArenaDashboardUI.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>

namespace zd {
class Image;
class Text;
} // namespace zd

namespace ZantorGames {

class DashBoardCard : public zd::Component {
public:
    zd::Ref<zd::Text> posIndex;
    zd::Ref<zd::Text> playerName;
    zd::Ref<zd::Image> playerIcon;
    zd::Ref<zd::GameObject> redLine;
    /// The entry's kills beside its name.
    zd::Ref<zd::Text> killsCount;
    /// Shown on a robot's row.
    zd::Ref<zd::GameObject> robotTag;
    std::int32_t netraPlayer = 0;
    std::optional<ArenaDashboardUI::PlayerAndKills> currentPlayer;
    /// The client whose room the row reads.
    zd::net::Client* net = nullptr;

    DashBoardCard* show(const ArenaDashboardUI::PlayerAndKills& entry);
    void hide();

    void onEnable() override;

private:
    std::string iconPathOf(const ArenaDashboardUI::PlayerAndKills& entry) const;
    /// Sets the name and icon once the icon's key is there; false while it is not.
    bool applyIcon(const ArenaDashboardUI::PlayerAndKills& entry);

    bool _showing = false;
};

} // namespace ZantorGames
