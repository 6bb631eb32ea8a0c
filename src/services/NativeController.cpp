/*
 * Chooses in awake, by a process-wide flag that start clears, between keeping this object across
 * scenes with statistics set up and destroying it.
 */
#include "services/NativeController.h"

#include "platform/core/GameObject.h"
#include "services/StatisticsUtil.h"

namespace ZantorGames {

bool NativeController::firstObject = true;

void NativeController::awake() {
    if (firstObject) {
        zd::GameObject::dontDestroyOnLoad(&gameObject());
        StatisticsUtil::init();
    } else {
        zd::GameObject::destroy(&gameObject());
    }
}

void NativeController::start() { firstObject = false; }

} // namespace ZantorGames
