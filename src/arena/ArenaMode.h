// The online death-match arena as a session mode: the loader until the arena world is
// in, then the hand-over to the arena's connection and room life cycle. The arena
// registers the local car itself, other players' cars follow the network, and a
// pause does not stop the match.
#pragma once

#include "platform/core/Routine.h"
#include "session/SessionMode.h"

namespace ZantorGames {

class ArenaMode : public SessionMode {
public:
    void begin(GameScript& game) override;

    Enums::GameType displayType() const override { return Enums::GameType::Arena; }
    bool pauseStopsTime() const override { return false; }
    bool advertOnLeaving() const override { return true; }
    bool registersPlayerCarItself() const override { return true; }

private:
    zd::Routine startUp();
};

} // namespace ZantorGames
