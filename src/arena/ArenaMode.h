// The online death-match arena as a session mode: the loader until the arena world is
// in, then the arena manager connects and runs the room while a status strip tells the
// player where the match stands. The arena registers the local car itself, other
// players' cars follow the network, and a pause does not stop the match.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Registration.h"
#include "platform/core/Routine.h"
#include "session/SessionMode.h"

#include <vector>

namespace ZantorGames {

class ArenaManager;

class ArenaMode : public SessionMode {
public:
    void begin(GameScript& game) override;
    void end(GameScript& game) override;

    Enums::GameType displayType() const override { return Enums::GameType::Arena; }
    bool pauseStopsTime() const override { return false; }
    bool advertOnLeaving() const override { return true; }
    bool registersPlayerCarItself() const override { return true; }
    bool followsNetwork(const zd::GameObject& car) const override;

private:
    zd::Routine startUp();

    zd::Ref<ArenaManager> _manager;
    std::vector<zd::Registration> _links;
};

} // namespace ZantorGames
