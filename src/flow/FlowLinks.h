// Where the flow reaches parts of the game that sit above it (the session, the
// pursuit, the arena, the vehicle package's input lock). Each of those plugs
// its function in when it starts; until then the flow uses the safe default
// named beside each one.
#pragma once

#include "data/Enums.h"

#include <functional>
#include <string>

namespace ZantorGames {

class AbstractUIScript;

struct FlowLinks {
    /// The Game scene's session component exists (default: no session).
    static std::function<bool()>& sessionExists();
    /// The session's failure sequence (default: logged, nothing else).
    static std::function<void()>& levelFailedAction();
    /// Starts a pursuit run before its scene loads (default: nothing).
    static std::function<void()>& initPursuit();
    /// Name of the world a pursuit difficulty plays in (default: from the pursuit level table).
    static std::function<std::string(Enums::PursuitType)>& pursuitSceneName();
    /// Kill count of the local arena player; -1 when it cannot be read (default: -1).
    static std::function<int()>& arenaKills();
    /// Clears the local arena player's properties and leaves the arena service (default: nothing).
    static std::function<void()>& leaveArena();
    /// Shows the garage's main menu page from a page of the same menu (default: logged).
    static std::function<void(AbstractUIScript&)>& showMainMenuPage();

    /// Every link back to its default.
    static void reset();
};

} // namespace ZantorGames
