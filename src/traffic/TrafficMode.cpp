#include "traffic/TrafficMode.h"

#include "session/GameScript.h"

namespace ZantorGames {

// A traffic run has scenes of its own; in the Game scene it is free driving under the traffic rules.
void TrafficMode::begin(GameScript& game) {
    game.removePursuitObjects();
    game.startFromStartMarker();
}

} // namespace ZantorGames
