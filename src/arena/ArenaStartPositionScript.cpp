#include "arena/ArenaStartPositionScript.h"

#include "flow/Loader.h"
#include "platform/core/Transform.h"
#include "services/AdsController.h"

namespace ZantorGames {

zd::GameObject* ArenaStartPositionScript::getPlatform() {
    if (!platform && transform().childCount() > 0) platform = &transform().getChild(0)->gameObject();
    return platform.get();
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
    if (auto* p = getPlatform()) p->setActive(true);
}

} // namespace ZantorGames
