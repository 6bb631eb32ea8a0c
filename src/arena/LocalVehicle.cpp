/*
 * Plays the controlling client's side of an arena car, for the player or for a robot. Damage
 * lowers the health, and at the death threshold a call goes out to all clients; doDeath then
 * credits the striker, publishes the destroyed mark and asks for the board update and the removal.
 * Until removal sets blockSynch, the stream writer captures the car afresh for each update. The
 * player's car also feeds GameManager, which a robot must leave alone.
 */
#include "arena/LocalVehicle.h"

#include "arena/ArenaDashboardUI.h"
#include "arena/ArenaProperties.h"
#include "arena/ArenaRobots.h"
#include "data/CarData.h"
#include "data/GameData.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/net/Client.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSceneManager.h"

#include <cmath>

namespace ZantorGames {

VehicleBehaviour* LocalVehicle::Init(zd::GameObject* c, bool bot) {
    VehicleBehaviour::Init(c, bot);
    auto* controller = carController.get();
    if (!c || !controller) return this;
    // A robot leaves here, before the player registration and the camera target below, so neither
    // is taken from the player's own car.
    if (bot) {
        c->setName("((Bot))");
        controller->externalController = true;
        controller->canControl = true;
        return this;
    }
    c->setName("((LocalVehicle))");
    c->setTag("Player");
    auto& gm = GameManager::Instance();
    gm.playerRefference = this;
    gm.setCuccrentCarController(controller);
    // The start sequence unlocks the car once its platform has gone.
    controller->canControl = false;
    if (auto* manager = zd::VehicleSceneManager::instance()) manager->registerPlayerVehicle(controller);
    if (auto* camera = zd::CarCamera::player()) {
        camera->setTarget(c);
        camera->snap();
    }
    return this;
}

// Takes over a robot that is already in play: it keeps the health passed in, and its controller is
// set to outside control and unlocked at once.
VehicleBehaviour* LocalVehicle::initOnNewMaster(zd::GameObject* c, bool bot, float h) {
    VehicleBehaviour::initOnNewMaster(c, bot, h);
    if (auto* controller = carController.get()) {
        if (netraView) c->setName("((LocalRobot))" + std::to_string(netraView->viewId()));
        controller->externalController = true;
        controller->canControl = true;
    }
    return this;
}

void LocalVehicle::start() {
    if (auto* controller = carController.get()) controller->externalController = isBot;
}

void LocalVehicle::receiveDamage(float damage, int strikerId, const zd::net::MessageInfo&) {
    auto* data = GameData::instance();
    auto current = data ? data->getCurrentCarData() : nullptr;
    const float defence = current ? current->defence : 0;
    // The damage comes from another client: a hit of no sound size must not leave the car unkillable.
    if (!std::isfinite(damage)) {
        zd::log::warning("arena: a hit of no sound size on {} ignored", synchronisableObject ? synchronisableObject->name() : "a car");
        return;
    }
    // Defence is a percentage taken off the damage: health 100, damage 20 and defence 25 give 100
    // - (20 - 5) = 85. Without current car data the defence is 0 and the full damage counts.
    setHealth(afterDamage(health(), damage, defence));
    // A remainder such as 0.5 is brought to exactly 0, so the death test below and the health
    // display agree.
    if (health() <= kDeathHealth) setHealth(0);
    // The health display follows the hit at once; after death no state is sent to carry it.
    if (!isBot) GameManager::Instance().health = health();
    if (health() <= 0) {
        if (netraView) netraView->call("doDeathRPC", zd::net::CallTarget::All, {zd::net::Value(std::int32_t(strikerId))});
    }
}

// Robot strikers are recognised first, because their ids stand for a roster slot and not for a
// player of the room. A player who is gone or inactive gets no kill.
void LocalVehicle::addKill(int strikerId) {
    const auto* room = net ? net->currentRoom() : nullptr;
    if (!room) return;
    if (const auto slot = ArenaRobots::slotOfStriker(strikerId)) {
        // A robot's kill goes to its own row of the room.
        ArenaProperties::addOne(*net, 0, ArenaRobots::key(*slot, "kills"));
        return;
    }
    const auto* striker = room->player(strikerId);
    if (!striker || striker->isInactive) return;
    ArenaProperties::addOne(*net, strikerId, ArenaKeys::kills);
}

void LocalVehicle::doDeath(int strikerId, const zd::net::MessageInfo& info) {
    // A repeated death call ends here, so one death cannot credit two kills.
    if (isDestroyed) return;
    VehicleBehaviour::doDeath(strikerId, info);
    // The base class declines a death outside the arena mode; the mark is tested again so that
    // nothing is published for a car that did not die.
    if (!isDestroyed || !net || !netraView) return;
    using zd::net::CallTarget;
    using zd::net::Value;
    addKill(strikerId);
    if (isBot) {
        net->setRoomProperties({{ArenaRobots::key(robotSlot, "destroyed"), Value(true)}});
    } else {
        net->setPlayerProperties(info.senderActor ? info.senderActor : net->localActorNumber(),
                                 {{ArenaKeys::destroyed, Value(true)}});
        GameManager::Instance().gameFinished = true;
    }
    netraView->call("updateDashboardRPC", CallTarget::All);
    // Only the player's own death loses the match; the master's robots die on its client too.
    if (!isBot)
        if (auto* board = ArenaDashboardUI::of(*net)) board->showArenaLosePopup(4);
    netraView->call("clearFromScene", CallTarget::All);
}

void LocalVehicle::clearVehicleFromScene() {
    // Set before the base class starts the removal, so no further state is written for a car on
    // its way out.
    blockSynch = true;
    AbstractBehaviourScript::clearVehicleFromScene();
}

void LocalVehicle::onStreamWrite(zd::net::StreamWriter& out) {
    if (blockSynch || !carController) return;
    if (!isBot) GameManager::Instance().health = health();
    getVehicleValues();
    // The capture covers controller values and pose but not health, which has to be copied in
    // before writing.
    state.health = health();
    VehicleStream::write(out, state);
}

} // namespace ZantorGames
