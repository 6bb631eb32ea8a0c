// A strip over the session's pages that tells the player where the match stands while
// it connects (connecting, looking for a room, waiting for players, no connection),
// with a way back to the garage at every step. It hides once the match has company.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zd {
class Text;
}

namespace ZantorGames {

class ArenaManager;

class ArenaStatusPanel : public zd::Component {
public:
    /// Builds the panel on the canvas `canvas`, following `manager`.
    static ArenaStatusPanel* create(zd::GameObject& canvas, ArenaManager& manager);

    zd::Ref<zd::Text> arenaStatus;
    zd::Ref<zd::GameObject> holder;
    zd::Ref<ArenaManager> manager;

    void onLeaveArena();
    void update() override;
};

} // namespace ZantorGames
