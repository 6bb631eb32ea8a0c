/*
 * Runs the short camera move that opens a pursuit. init() puts the camera beside a police car,
 * playAnimation() starts the sweep, and lateUpdate() keeps turning the camera to that car. The end
 * of the sweep sets pursuitLevelTimer, the flag on which the waiting cars of PursuitSetUp start to
 * drive.
 */
#include "pursuit/PursuitCameraAnimationScript.h"

#include "flow/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "pursuit/PursuitSetUp.h"
#include "session/GameMenuManager.h"
#include "session/GameScript.h"
#include "session/GameUIController.h"

namespace ZantorGames {

// Has to run before playAnimation(), because the sweep reads destinationPos.
void PursuitCameraAnimationScript::init(zd::GameObject& t, zd::vec3 destination) {
    cam = gameObject().getComponent<zd::Camera>();
    target = &t;
    destinationPos = destination;
    zd::Transform& me = transform();
    me.setPosition(t.transform().position() + zd::vec3(-10, 2, 0));
    me.setRotation(t.transform().rotation());
}

void PursuitCameraAnimationScript::lateUpdate() {
    // Keeps the police car in the picture while the camera waits and sweeps.
    if (auto* t = target.get()) transform().lookAt(t->transform().position() + zd::vec3(0, 0.8f, 0));
}

void PursuitCameraAnimationScript::playAnimation() { startRoutine(sweep()); }

zd::Routine PursuitCameraAnimationScript::sweep() {
    // Moves along local x only and stops 8 units short: a destination at x = 50 ends the sweep at
    // 42.
    zd::tween::moveLocalAxis(transform(), 0, destinationPos.x - 8, sweepTime);
    co_await zd::seconds(sweepTime);
    if (auto* game = GameScript::instance())
        if (auto* setUp = game->gameObject().getComponent<PursuitSetUp>())
            if (auto* siren = setUp->policeAudio.get()) siren->setEnabled(true);
    GameManager::openInputs();
    if (auto* menu = GameMenuManager::instance()) menu->showPage<GameUIController>();
    GameManager::Instance().pursuitLevelTimer = true;
    zd::GameObject::destroy(&gameObject());
}

} // namespace ZantorGames
