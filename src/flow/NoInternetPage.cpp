/*
 * Leaves the no-connection page by one of two ways, depending on the current main world.
 */
#include "flow/NoInternetPage.h"

#include "flow/FlowLinks.h"
#include "flow/Loader.h"
#include "flow/WorldManager.h"
#include "sounds/SoundEffects.h"
#include "pages/PageEngineScript.h"

namespace ZantorGames {

void NoInternetPage::onBack() {
    SoundEffects::playClick2();
    // The garage needs only a page change; elsewhere the loading page goes up before the scene
    // load starts.
    if (WorldManager::instance().currentMainWorld() == Enums::MainWorlds::Garage) {
        FlowLinks::showMainMenuPage()(*this);
        return;
    }
    changePage<Loader>();
    WorldManager::instance().loadPreloader(Enums::MainWorlds::Garage, false, "");
}

} // namespace ZantorGames
