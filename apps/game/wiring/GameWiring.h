// The game's composition root: the session mode of each game type and the game's
// state as the vehicle package sees it. The executable makes one at start-up, and
// tests that run whole scenes make their own; the wiring lasts as long as the object.
#pragma once

#include "platform/core/Registration.h"

#include <vector>

namespace ZantorGames {

class GameWiring {
public:
    GameWiring();
    ~GameWiring();
    GameWiring(const GameWiring&) = delete;
    GameWiring& operator=(const GameWiring&) = delete;

private:
    std::vector<zd::Registration> _links;
};

} // namespace ZantorGames
