/*
 * Turns contacts with police cars into lost health. The speed of the police car picks a fixed step
 * of damage, which is taken off the shared pursuit state and then shown on the display's health
 * slider. Running out of health is not handled here.
 */
#include "pursuit/DamageCollisionScript.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "pursuit/PolicePursuitManager.h"
#include "session/GameUIController.h"

namespace ZantorGames {

// A bound belongs to the step above it: 29.9 costs 5 points, 30 costs 10.
int DamageCollisionScript::damageAt(float policeSpeed) {
    if (policeSpeed < 10) return 0;
    if (policeSpeed < 30) return 5;
    if (policeSpeed < 80) return 10;
    if (policeSpeed < 100) return 15;
    return 20;
}

void DamageCollisionScript::onCollisionEnter(const zd::Collision& collision) {
    // The collider sits on a part of the police car; the tag and controller are on its body.
    zd::GameObject* other = collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject;
    if (!other || !other->compareTag("Police")) return;
    auto* police = other->getComponent<zd::CarController>();
    if (!police) return;
    // The police car's own speed counts, not the closing speed: one that stands still costs
    // nothing, however fast the player runs into it.
    damage = damageAt(police->speed);
    auto& run = PolicePursuitManager::Instance();
    run.carHealth -= float(damage);
    if (auto* hud = GameUIController::instance()) hud->setHealthSlider(run.carHealth);
}

} // namespace ZantorGames
