/*
 * Runs a count-down page: each showing starts one routine that steps through pictures and sounds a
 * second apart, then starts the camera sweep, writes the current level to the display and changes
 * the page.
 */
#include "pursuit/PursuitStartTimerScript.h"

#include "data/CounterData.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResourceStore.h"
#include "platform/render/Texture2D.h"
#include "pursuit/PolicePursuitManager.h"
#include "pursuit/PursuitCameraAnimationScript.h"
#include "session/GameScript.h"
#include "session/GameUIController.h"
#include "sounds/SoundEffects.h"
#include "pages/PageEngineScript.h"

namespace ZantorGames {

void PursuitStartTimerScript::show() {
    AbstractUIScript::show();
    // Showing the page again during a count-down would otherwise leave two routines changing the
    // picture and the page.
    stopAllRoutines();
    startRoutine(countDown());
}

zd::Routine PursuitStartTimerScript::countDown() {
    auto* counter = CounterData::instance();
    auto& resources = zd::Engine::current().resources();
    for (int i = 0; i < CounterData::stepCount; ++i) {
        // Each list is checked on its own, so a short one leaves a step silent or without a new
        // picture, while the step still takes its second.
        if (counter && i < int(counter->sounds.size())) SoundEffects::playSound(resources.load<zd::AudioClip>(counter->sounds[size_t(i)]));
        if (counter && i < int(counter->numSprites.size()))
            if (auto* image = num.get()) image->sprite = resources.load<zd::Sprite>(counter->numSprites[size_t(i)]);
        co_await zd::seconds(1);
    }
    if (auto* game = GameScript::instance())
        if (auto* camera = game->policePursuitCameraScript.get())
            if (auto* sweep = camera->getComponent<PursuitCameraAnimationScript>()) sweep->playAnimation();
    const int level = PolicePursuitManager::Instance().currentLevel;
    if (auto* hud = GameUIController::instance()) {
        hud->setLevel(level, false);
        hud->setStars(level);
    }
    changePage<GameUIController>();
}

} // namespace ZantorGames
