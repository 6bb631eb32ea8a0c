// The pressed on-screen items by name, as the garage's scenes poll them. One
// registry serves the whole game, the session's InputManager; this is the
// garage's way into it.
#pragma once

#include "pages/ClickableItem.h"

#include <string>

namespace ZantorGames {

class TouchRegistry {
public:
    /// Forgets every entry (tests, a new engine).
    static void reset();

    static void registerTouch(const std::string& name, const ClickInfo& info);
    static void unRegisterTouch(const std::string& name);
    /// True once per press: the entry is removed by the query.
    static bool getSingleTouchBool(const std::string& name);
    /// True while the item is held.
    static bool getTouchBool(const std::string& name);
    /// The held item's entry, or null.
    static ClickInfo* entry(const std::string& name);
};

} // namespace ZantorGames
