/*
 * Spins the key and, when the player's car enters the trigger, repairs the car and clears the
 * whole set of items. The health is read from PolicePursuitManager, while the repair itself goes
 * through RealTimePursuitLevelsManager.
 */
#include "pursuit/HealthItemScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "pursuit/PolicePursuitManager.h"
#include "pursuit/RealTimePursuitLevelsManager.h"
#include "sounds/SoundEffects.h"

#include <algorithm>

namespace ZantorGames {

// With a rate of 15, health 50 gets the full 15, while health 95 gets min(15, 5) = 5.
float HealthItemScript::repairAt(float health, int healthRate) {
    return std::min(float(healthRate), 100.0f - health);
}

void HealthItemScript::update() {
    if (auto* k = key.get()) k->transform().rotate(zd::vec3(0, speed * zd::Time::deltaTime(), 0), true);
}

void HealthItemScript::onTriggerEnter(zd::Collider& other) {
    zd::GameObject* car = other.attachedRigidbody() ? &other.attachedRigidbody()->gameObject() : &other.gameObject();
    auto& run = PolicePursuitManager::Instance();
    // At full health the item stays where it is, for the player to take later.
    if (!car->compareTag("Player") || run.carHealth == 100) return;
    RealTimePursuitLevelsManager::repairCar(repairAt(run.carHealth, healthRate));
    SoundEffects::playSound(getRepairSound);
    if (auto* holder = zd::GameObject::findWithTag("RepairHolder")) {
        for (zd::Transform* position : holder->transform().children()) {
            if (position->childCount() == 0) continue;
            zd::GameObject& item = position->getChild(0)->gameObject();
            // This item is skipped because the rest of the method still needs it; it goes last.
            if (&item != &gameObject() && item.getComponent<HealthItemScript>()) zd::GameObject::destroy(&item);
        }
    }
    if (auto* tracker = RealTimePursuitLevelsManager::Instance()) tracker->canInitHealthItem = true;
    zd::GameObject::destroy(&gameObject());
}

} // namespace ZantorGames
