// Where the flow reaches parts of the game that sit above it (the session, the
// pursuit, the arena, the garage's menu). Each is a hook that the part above answers
// while it lives; until then the flow uses the safe fallback named beside each one.
#pragma once

#include "data/Enums.h"
#include "platform/core/Hook.h"

#include <string>

namespace ZantorGames {

class AbstractUIScript;

struct FlowLinks {
    /// The Game scene's session component exists (fallback: no session).
    static zd::Hook<bool()>& sessionExists();
    /// The session's failure sequence (fallback: logged, nothing else).
    static zd::Hook<void()>& levelFailedAction();
    /// Starts a pursuit run before its scene loads (fallback: nothing).
    static zd::Hook<void()>& initPursuit();
    /// Name of the world a pursuit difficulty plays in (fallback: from the pursuit level table).
    static zd::Hook<std::string(Enums::PursuitType)>& pursuitSceneName();
    /// Kill count of the local arena player; -1 when it cannot be read (fallback: -1).
    static zd::Hook<int()>& arenaKills();
    /// Clears the local arena player's properties and leaves the arena service (fallback: nothing).
    static zd::Hook<void()>& leaveArena();
    /// Shows the garage's main menu page from a page of the same menu (fallback: logged).
    static zd::Hook<void(AbstractUIScript&)>& showMainMenuPage();
};

} // namespace ZantorGames
