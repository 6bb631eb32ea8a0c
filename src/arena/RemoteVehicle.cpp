/*
 * Makes a copy of a car follow its owner's stream. Stream reads store the state and pass its pose
 * to the smoother; each physics step then places the body from the smoother and mirrors the
 * owner's controls through the driver. The body is kinematic for as long as this role holds the
 * car, and releaseCar undoes that before another role takes it.
 */
#include "arena/RemoteVehicle.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/net/Client.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AIController.h"
#include "platform/vehicle/CarController.h"

namespace ZantorGames {

VehicleBehaviour* RemoteVehicle::Init(zd::GameObject* c, bool bot) {
    VehicleBehaviour::Init(c, bot);
    if (!c) return this;
    c->setName("((RemoteVehicle))");
    // The robot's own driver rests on copies; the master's drives it.
    if (auto* ai = aiCarController.get()) ai->setEnabled(false);
    if (auto* controller = carController.get()) {
        controller->setDriver(&_driver);
        // The copy goes where the owner's car goes; forces of its own would only fight that.
        if (auto* body = controller->rigidbody()) {
            body->setVelocity(zd::vec3(0));
            body->setKinematic(true);
        }
    }
    // This only gives the smoother a starting pose. It still has no state, so fixedUpdate leaves
    // the body where it is until the first update arrives.
    _smoother.reset(state.position, state.rotation);
    return this;
}

void RemoteVehicle::start() {
    if (auto* controller = carController.get()) {
        controller->externalController = true;
        controller->canControl = false;
        controller->externalController = true;
    }
}

double RemoteVehicle::now() const { return net ? net->serverTime() : zd::Time::time(); }

void RemoteVehicle::onStreamRead(zd::net::StreamReader& in, const zd::net::MessageInfo& info) {
    if (blockSynch || isDestroyed) return;
    // The stream carries no wheel count, so the local copy's count decides how many cambers are
    // read. A failed read changes neither health nor smoother.
    if (!VehicleStream::read(in, wheelCount(), state)) return;
    setHealth(state.health);
    updateTime = zd::Time::time();
    ++_updates;
    // The timestamp has to match the clock of now(): server time with a client, engine time
    // without one. Mixing them would falsify the prediction's length.
    _smoother.receive(state.position, state.rotation, state.velocity, net ? info.timestamp : updateTime);
}

void RemoteVehicle::fixedUpdate() {
    auto* controller = carController.get();
    if (!controller || blockSynch) return;
    _smoother.step(now(), zd::Time::fixedDeltaTime());
    if (_smoother.hasState()) {
        if (auto* body = controller->rigidbody()) body->setPose(_smoother.position(), _smoother.rotation());
        else synchronisableObject->transform().setPositionAndRotation(_smoother.position(), _smoother.rotation());
    }
    const auto& v = state.values;
    _driver.inputs.throttle = v.gasInput;
    _driver.inputs.brake = v.brakeInput;
    _driver.inputs.steer = v.steerInput;
    _driver.inputs.handbrake = v.handbrakeInput;
    _driver.inputs.boost = v.boostInput;
    _driver.inputs.clutch = v.clutchInput;
    v.applyTo(*controller);
}

zd::GameObject* RemoteVehicle::releaseCar() {
    zd::GameObject* car = synchronisableObject.get();
    if (auto* controller = carController.get()) {
        // The controller points at a member of this object, so the pointer is taken back before
        // this role goes; a driver set by someone else stays.
        if (controller->driver() == &_driver) controller->setDriver(nullptr);
        if (auto* body = controller->rigidbody()) {
            body->setKinematic(false);
            // The car keeps the last received speed when physics takes over, or stands still if
            // the copy was on hold.
            body->setVelocity(_smoother.velocity());
        }
    }
    detachFromView();
    return car;
}

void RemoteVehicle::doDeath(int strikerId, const zd::net::MessageInfo& info) {
    zd::log::info("Remote player is dead, stop car, etc.");
    VehicleBehaviour::doDeath(strikerId, info);
}

void RemoteVehicle::clearVehicleFromScene() {
    blockSynch = true;
    AbstractBehaviourScript::clearVehicleFromScene();
}

void RemoteVehicle::onDestroy() {
    if (auto* controller = carController.get())
        if (controller->driver() == &_driver) controller->setDriver(nullptr);
    AbstractBehaviourScript::onDestroy();
}

} // namespace ZantorGames
