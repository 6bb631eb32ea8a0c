// What the data layer needs to know of the running session (its game type and
// pursuit difficulty). The game manager above us plugs in its own fields; until
// then a free-roam session on Easy is assumed.
#pragma once

#include "data/Enums.h"

#include <functional>

namespace ZantorGames {

class SessionLink {
public:
    static Enums::GameType gameType();
    static Enums::PursuitType pursuitType();
    /// Empty functions go back to the defaults (Local, Easy).
    static void connect(std::function<Enums::GameType()> gameType, std::function<Enums::PursuitType()> pursuitType);

private:
    static std::function<Enums::GameType()>& gameTypeSource();
    static std::function<Enums::PursuitType()>& pursuitTypeSource();
};

} // namespace ZantorGames
