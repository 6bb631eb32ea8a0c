// The registry of session modes by game type. The composition root registers one
// mode per game type; a later registration (a test's) wins while it lives. The mode
// of the running session is `active()`.
#pragma once

#include "data/Enums.h"
#include "platform/core/Registration.h"
#include "session/SessionMode.h"

#include <functional>
#include <memory>

namespace ZantorGames {

class SessionModes {
public:
    using Factory = std::function<std::unique_ptr<SessionMode>()>;

    /// Makes `make` build the mode of `type` until the registration goes.
    static zd::Registration add(Enums::GameType type, Factory make);
    /// A new mode for the game type; null when none is registered.
    static std::unique_ptr<SessionMode> create(Enums::GameType type);

    /// The mode of the session that runs now, or null between sessions.
    static SessionMode* active();
    /// Called by the session that owns `mode` when it starts and (with null) when it ends.
    static void setActive(SessionMode* mode);
};

} // namespace ZantorGames
