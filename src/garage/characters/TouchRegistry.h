// The pressed on-screen items by name, as the character scenes poll them: a
// one-shot query for buttons, an entry that a drag area updates while held.
// Plugs itself into ClickableItem's registry unless another one already did.
#pragma once

#include "ui/ClickableItem.h"

#include <map>
#include <string>

namespace ZantorGames {

class TouchRegistry {
public:
    /// Makes this registry the one ClickableItem reports to, when none is plugged in.
    static void install();
    /// Forgets every entry and unplugs (tests, a new engine).
    static void reset();

    static void registerTouch(const std::string& name, const ClickInfo& info);
    static void unRegisterTouch(const std::string& name);
    /// True once per press: the entry is removed by the query.
    static bool getSingleTouchBool(const std::string& name);
    /// True while the item is held.
    static bool getTouchBool(const std::string& name);
    /// The held item's entry, or null.
    static ClickInfo* entry(const std::string& name);

private:
    static std::map<std::string, ClickInfo, std::less<>>& touches();
};

} // namespace ZantorGames
