/*
 * Holds one hook per link, each a function-local static created with its fallback on first call,
 * so the links work whatever order other code starts up in.
 */
#include "flow/FlowLinks.h"

#include "data/PursuitLevelData.h"
#include "platform/core/Log.h"

namespace ZantorGames {

zd::Hook<bool()>& FlowLinks::sessionExists() {
    static zd::Hook<bool()> h([] { return false; });
    return h;
}

zd::Hook<void()>& FlowLinks::levelFailedAction() {
    static zd::Hook<void()> h([] { zd::log::warning("No session to run the failure sequence"); });
    return h;
}

zd::Hook<void()>& FlowLinks::initPursuit() {
    static zd::Hook<void()> h([] {});
    return h;
}

zd::Hook<std::string(Enums::PursuitType)>& FlowLinks::pursuitSceneName() {
    static zd::Hook<std::string(Enums::PursuitType)> h([](Enums::PursuitType type) {
        // The table is looked up at each call, not when the hook is made, so an asset that becomes
        // available later is still used. Without a table the answer is "Desert".
        auto* table = PursuitLevelData::instance();
        Enums::GameWorlds world = table ? table->getWorld(static_cast<int>(type)) : Enums::GameWorlds::Desert;
        return std::string(nameOf(world));
    });
    return h;
}

zd::Hook<int()>& FlowLinks::arenaKills() {
    // Zero would look like a real score, so -1 marks an unreadable count.
    static zd::Hook<int()> h([] { return -1; });
    return h;
}

zd::Hook<void()>& FlowLinks::leaveArena() {
    static zd::Hook<void()> h([] {});
    return h;
}

zd::Hook<void(AbstractUIScript&)>& FlowLinks::showMainMenuPage() {
    static zd::Hook<void(AbstractUIScript&)> h([](AbstractUIScript&) { zd::log::warning("The garage has no main menu page yet"); });
    return h;
}

} // namespace ZantorGames
