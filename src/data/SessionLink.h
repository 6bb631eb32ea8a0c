// What the data layer needs to know of the running session (its game type and
// pursuit difficulty). The game manager above us answers while it lives; until
// then a free-roam session on Easy is assumed.
#pragma once

#include "data/Enums.h"
#include "platform/core/Hook.h"

namespace ZantorGames {

class SessionLink {
public:
    static Enums::GameType gameType() { return gameTypeSource()(); }
    static Enums::PursuitType pursuitType() { return pursuitTypeSource()(); }

    static zd::Hook<Enums::GameType()>& gameTypeSource();
    static zd::Hook<Enums::PursuitType()>& pursuitTypeSource();
};

} // namespace ZantorGames
