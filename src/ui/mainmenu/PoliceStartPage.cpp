/*
 * Fills the page from the profile's selected car and hands currentRecords to RecordsScript on
 * every show(), so a car changed in the garage appears on the next visit. Back goes one page up,
 * to the difficulty choice.
 */
#include "ui/mainmenu/PoliceStartPage.h"

#include "data/PlayerModel.h"
#include "data/RecordsScript.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Texture2D.h"
#include "sounds/SoundEffects.h"
#include "pages/PageEngineScript.h"
#include "ui/mainmenu/PoliceDifficultyPage.h"
#include "ui/mainmenu/StartMode.h"

namespace ZantorGames {

void PoliceStartPage::show() {
    AbstractUIScript::show();
    RecordsScript::Instance().initRecordsTmpPopUp(&currentRecords);
    std::string name(nameOf(PlayerModel::instance().selectedCar()));
    if (auto* t = carNameText.get()) t->setText(name);
    // The car's name doubles as its icon's resource name, so a renamed car needs its icon under
    // Vehicles/Icons/ renamed with it.
    if (auto* img = carImage.get()) img->sprite = zd::Engine::current().resources().load<zd::Sprite>("Vehicles/Icons/" + name);
}

void PoliceStartPage::onStartGame() {
    startMode(*this, [] { GameManager::Instance().loadPoliceMode(); });
}

void PoliceStartPage::onBackMainManu() {
    goTo<PoliceDifficultyPage>(*this);
}

} // namespace ZantorGames
