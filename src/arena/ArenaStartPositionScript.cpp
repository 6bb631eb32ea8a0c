#include "arena/ArenaStartPositionScript.h"

#include "flow/Loader.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/CarController.h"
#include "platform/core/Transform.h"
#include "services/AdsController.h"

namespace ZantorGames {

zd::GameObject* ArenaStartPositionScript::getPlatform() {
    if (!platform && transform().childCount() > 0) platform = &transform().getChild(0)->gameObject();
    return platform.get();
}

bool ArenaStartPositionScript::padIsClear() {
    auto* pad = getPlatform();
    if (!pad || !zd::Engine::exists()) return true;
    const zd::vec3 at = pad->transform().position();
    for (auto* car : zd::Engine::current().findObjectsOfType<zd::CarController>()) {
        const zd::vec3 d = car->transform().position() - at;
        if (d.x * d.x + d.z * d.z < kClearance * kClearance) return false;
    }
    return true;
}

void ArenaStartPositionScript::start() {
    _routine = startRoutine(releasePlatform());
}

void ArenaStartPositionScript::onDisable() {
    stopRoutine(_routine);
    _routine = {};
}

zd::Routine ArenaStartPositionScript::releasePlatform() {
    // Counted from when the arena is really on screen, so every pad keeps the same time.
    co_await zd::until([] { return !AdsController::isAdGoing() && !Loader::isEnabled(); });
    co_await zd::seconds(kDelay);
    if (auto* p = getPlatform()) p->setActive(false);
    co_await zd::seconds(kAway);
    // Looking for the cars is a scan of the world: ten times a second is soon enough.
    while (!padIsClear()) co_await zd::seconds(kClearCheck);
    if (auto* p = getPlatform()) p->setActive(true);
}

} // namespace ZantorGames
