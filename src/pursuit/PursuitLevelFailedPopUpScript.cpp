/*
 * Shows the result of a lost pursuit and leads back to the garage. show() takes the figures from
 * PolicePursuitManager, so the run must not be reset before it.
 */
#include "pursuit/PursuitLevelFailedPopUpScript.h"

#include "data/PlayerModel.h"
#include "flow/GameManager.h"
#include "flow/Loader.h"
#include "platform/core/Engine.h"
#include "platform/core/ResourceStore.h"
#include "platform/render/Texture2D.h"
#include "pursuit/PolicePursuitManager.h"
#include "sounds/SoundEffects.h"
#include "pages/PageEngineScript.h"

#include <fmt/format.h>

namespace ZantorGames {

void PursuitLevelFailedPopUpScript::show() {
    AbstractUIScript::show();
    if (auto* icon = carIcon.get())
        icon->sprite = zd::Engine::current().resources().load<zd::Sprite>(
            fmt::format("Vehicles/Icons/{0}", nameOf(PlayerModel::instance().selectedCar())));
    PolicePursuitManager::Instance().registerRealTimeRecords(&currentRecords);
    SoundEffects::pauseBgSounds(true);
}

void PursuitLevelFailedPopUpScript::onBackToGarage() {
    SoundEffects::playClick2();
    auto* sounds = SoundEffects::instance();
    const float click = sounds && sounds->buttonClick2 ? sounds->buttonClick2->length() : 0.0f;
    // The delay is the length of the click, so the sound can play out before the garage is called;
    // without a clip it is 0.
    doDelayed(click, [] { GameManager::Instance().backToGarage(false); });
    changePage<Loader>();
}

} // namespace ZantorGames
