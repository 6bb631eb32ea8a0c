/*
 * Hands the arena's loading step to startMode as a callback, and leads back to the main page.
 */
#include "ui/mainmenu/ArenaStartPage.h"

#include "flow/GameManager.h"
#include "sounds/SoundEffects.h"
#include "pages/PageEngineScript.h"
#include "ui/mainmenu/MainMenuPage.h"
#include "ui/mainmenu/StartMode.h"

namespace ZantorGames {

void ArenaStartPage::onStartPage() {
    startMode(*this, [] { GameManager::Instance().loadArenaMode(); });
}

void ArenaStartPage::onBack() {
    goTo<MainMenuPage>(*this);
}

} // namespace ZantorGames
