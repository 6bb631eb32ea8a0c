#include "flow/FlowLinks.h"

#include "data/PursuitLevelData.h"
#include "platform/core/Log.h"

namespace ZantorGames {
namespace defaults {

bool sessionExists() { return false; }
void levelFailedAction() { zd::log::warning("No session to run the failure sequence"); }
void initPursuit() {}
std::string pursuitSceneName(Enums::PursuitType type) {
    auto* table = PursuitLevelData::instance();
    Enums::GameWorlds world = table ? table->getWorld(static_cast<int>(type)) : Enums::GameWorlds::Desert;
    return std::string(nameOf(world));
}
int arenaKills() { return -1; }
void leaveArena() {}
void showMainMenuPage(AbstractUIScript&) { zd::log::warning("The garage has no main menu page yet"); }

} // namespace defaults

// Each link starts at its default on first use, whatever the order of start-up.
#define ZD_FLOW_LINK(name, type)                                                                                       \
    std::function<type>& FlowLinks::name() {                                                                           \
        static std::function<type> f = defaults::name;                                                                 \
        return f;                                                                                                      \
    }

ZD_FLOW_LINK(sessionExists, bool())
ZD_FLOW_LINK(levelFailedAction, void())
ZD_FLOW_LINK(initPursuit, void())
ZD_FLOW_LINK(pursuitSceneName, std::string(Enums::PursuitType))
ZD_FLOW_LINK(arenaKills, int())
ZD_FLOW_LINK(leaveArena, void())
ZD_FLOW_LINK(showMainMenuPage, void(AbstractUIScript&))

#undef ZD_FLOW_LINK

void FlowLinks::reset() {
    sessionExists() = defaults::sessionExists;
    levelFailedAction() = defaults::levelFailedAction;
    initPursuit() = defaults::initPursuit;
    pursuitSceneName() = defaults::pursuitSceneName;
    arenaKills() = defaults::arenaKills;
    leaveArena() = defaults::leaveArena;
    showMainMenuPage() = defaults::showMainMenuPage;
}

} // namespace ZantorGames
