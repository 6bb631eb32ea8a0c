/*
 * Holds what both roles of an arena car share: finding the car's components, capturing its state
 * and the common part of death. Init serves a newly built car and starts it at full health, while
 * initOnNewMaster adopts an existing one with the health it had. Both set the car reference first,
 * because the later steps look everything up through it.
 */
#include "arena/VehicleBehaviour.h"

#include "arena/ArenaPlayerScript.h"
#include "data/Enums.h"
#include "flow/GameManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AIController.h"
#include "platform/vehicle/CarController.h"

#include <string>

namespace ZantorGames {

VehicleBehaviour* VehicleBehaviour::Init(zd::GameObject* car, bool bot) {
    synchronisableObject = car;
    builtAt = zd::Time::time();
    initValues(bot);
    if (GameManager::Instance().gameType == Enums::GameType::Arena) linkPlayerScript(bot);
    setHealth(100);
    return this;
}

VehicleBehaviour* VehicleBehaviour::initOnNewMaster(zd::GameObject* car, bool bot, float health) {
    synchronisableObject = car;
    initValues(bot);
    linkPlayerScript(bot);
    setHealth(health);
    return this;
}

void VehicleBehaviour::initValues(bool bot) {
    isBot = bot;
    auto* car = synchronisableObject.get();
    if (!car) return;
    // A controller that is already set is kept, and the component search is skipped; the state is
    // still captured again.
    if (!carController) {
        carController = car->getComponentInChildren<zd::CarController>(true);
        if (bot) aiCarController = car->getComponentInChildren<zd::AIController>(true);
        if (auto* c = carController.get()) c->useFuelConsumption = false;
    }
    getVehicleValues();
    // The view id is appended to the name, so "Car" with id 12 becomes "Car12".
    if (netraView) car->setName(car->name() + std::to_string(netraView->viewId()));
}

void VehicleBehaviour::linkPlayerScript(bool bot) {
    auto* car = synchronisableObject.get();
    playerScript = car ? car->getComponentInChildren<ArenaPlayerScript>(true) : nullptr;
    if (auto* script = playerScript.get()) {
        script->isBot = bot;
        script->vehicleBehaviour = this;
        script->setEnabled(true);
    }
}

void VehicleBehaviour::getVehicleValues() {
    auto* car = synchronisableObject.get();
    auto* controller = carController.get();
    // Without a car or a controller the previous state stays untouched.
    if (!car || !controller) return;
    state.values = zd::VehicleStreamValues::capture(*controller);
    if (auto* body = controller->rigidbody()) {
        state.position = body->position();
        state.rotation = body->rotation();
        state.velocity = body->velocity();
    } else {
        state.position = car->transform().position();
        state.rotation = car->transform().rotation();
        // With no body there is no speed to read, so the state reports a car at rest.
        state.velocity = zd::vec3(0);
    }
}

std::size_t VehicleBehaviour::wheelCount() const {
    auto* controller = carController.get();
    // Before a controller is known, the count falls back to the cambers already held in the state.
    return controller ? controller->wheels().size() : state.values.cambers.size();
}

void VehicleBehaviour::doDeath(int strikerId, const zd::net::MessageInfo& info) {
    // Deaths count only in the arena mode and only once; callers can tell from isDestroyed whether
    // this one took effect.
    if (GameManager::Instance().gameType != Enums::GameType::Arena || isDestroyed) return;
    AbstractBehaviourScript::doDeath(strikerId, info);
    if (auto* controller = carController.get()) controller->canControl = false;
    if (auto* script = playerScript.get()) script->onDeath();
}

} // namespace ZantorGames
