#include "pursuit/PursuitLevelPassedPopUp.h"

#include "pursuit/PolicePursuitManager.h"
#include "sounds/SoundEffects.h"

namespace ZantorGames {

void PursuitLevelPassedPopUp::show() {
    AbstractUIScript::show();
    if (auto* text = level.get()) text->setText(std::to_string(PolicePursuitManager::Instance().currentLevel));
    SoundEffects::playSound(levelUp);
    // A level passed while the pop-up is still up shows it for the full time again.
    stopAllRoutines();
    startRoutine(closeLater());
}

zd::Routine PursuitLevelPassedPopUp::closeLater() {
    co_await zd::seconds(showTime);
    hide();
}

} // namespace ZantorGames
