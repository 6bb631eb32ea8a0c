// One kind of driving session: free roam, pursuit, traffic run or arena. A mode owns
// its start-up, its per-frame rules, its exits and what the cars must know of it; what
// every session shares stays in GameScript. The session picks its mode from the game
// type when it starts (see SessionModes).
#pragma once

#include "data/Enums.h"
#include "platform/vehicle/VehicleGameState.h"

namespace zd {
class GameObject;
}

namespace ZantorGames {

class GameScript;

class SessionMode {
public:
    virtual ~SessionMode() = default;

    /// The session component woke: set the session up (routines go on `game`).
    virtual void begin(GameScript& game) = 0;
    /// Every frame while the session runs.
    virtual void update(GameScript& /*game*/) {}
    /// The session is going with its scene.
    virtual void end(GameScript& /*game*/) {}
    /// The session was lost: the mode's own result page, half a second into the failure sequence.
    virtual void showLostPage(GameScript& /*game*/) {}

    /// Which game type's buttons the display shows (its element table is kept by game type).
    virtual Enums::GameType displayType() const = 0;
    /// The pause button stops time and may show an advert; false: the match runs on.
    virtual bool pauseStopsTime() const { return true; }
    /// Leaving for the garage from the pause panel passes an advert on the way.
    virtual bool advertOnLeaving() const { return false; }

    // What the vehicle package asks of the session.
    virtual zd::InputRules inputRules() const { return zd::InputRules::Normal; }
    virtual bool registersPlayerCarItself() const { return false; }
    virtual bool followsNetwork(const zd::GameObject& /*car*/) const { return false; }
};

} // namespace ZantorGames
