#include "garage/showroom/GaragePlayerScript.h"

#include "flow/MainMenuManager.h"
#include "garage/showroom/JoysticPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

namespace ZantorGames {
namespace {
void showCarControls(bool on) {
    if (auto* ui = MainMenuManager::instance()->changeCarsUI.get()) ui->setActive(on);
}
} // namespace

void GaragePlayerScript::start() {
    zd::Ref<GaragePlayerScript> self(this);
    JoysticPlayer::onPointerUpDelegate.push_back([self] {
        if (auto* me = self.get(); me && me->isInCircle) showCarControls(true);
    });
    JoysticPlayer::onPointerDownDelegate.push_back([] { showCarControls(false); });
}

void GaragePlayerScript::onDisable() {
    // Cleared entirely: the garage has one character and nothing else listens.
    JoysticPlayer::onPointerUpDelegate.clear();
    JoysticPlayer::onPointerDownDelegate.clear();
}

void GaragePlayerScript::onTriggerEnter(zd::Collider& other) {
    if (other.gameObject().layer() == displayCircleLayer) isInCircle = true;
}

void GaragePlayerScript::onTriggerExit(zd::Collider& other) {
    if (other.gameObject().layer() == displayCircleLayer) isInCircle = false;
}

} // namespace ZantorGames
