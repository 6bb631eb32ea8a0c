#include "garage/showroom/GaragePlayerScript.h"

#include "flow/MainMenuManager.h"
#include "garage/characters/JoysticPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

namespace ZantorGames {
namespace {
void showCarControls(bool on) {
    auto* registry = MainMenuManager::instance();
    if (auto* ui = registry ? registry->changeCarsUI.get() : nullptr) ui->setActive(on);
}
} // namespace

// Bound on every enable, not once at start: hiding the character for the customisation
// pages clears the callbacks, and the walk back to the cars must find them again.
void GaragePlayerScript::onEnable() {
    zd::Ref<GaragePlayerScript> self(this);
    JoysticPlayer::onPointerUpDelegate = [self] {
        if (auto* me = self.get(); me && me->isInCircle) showCarControls(true);
    };
    JoysticPlayer::onPointerDownDelegate = [] { showCarControls(false); };
}

void GaragePlayerScript::onDisable() {
    JoysticPlayer::onPointerUpDelegate = nullptr;
    JoysticPlayer::onPointerDownDelegate = nullptr;
}

void GaragePlayerScript::onTriggerEnter(zd::Collider& other) {
    if (other.gameObject().layer() == displayCircleLayer) isInCircle = true;
}

void GaragePlayerScript::onTriggerExit(zd::Collider& other) {
    if (other.gameObject().layer() == displayCircleLayer) isInCircle = false;
}

} // namespace ZantorGames
