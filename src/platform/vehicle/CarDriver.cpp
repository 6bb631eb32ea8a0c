/*
 * Hands the player's input from car to car through one shared reference. The reference alone does
 * not prove that the player still drives, so each query also checks the car's own driver.
 */
#include "platform/vehicle/CarDriver.h"

#include "platform/core/Object.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriverInputs.h"

namespace zd {
namespace {

Ref<CarController> gHolder;

} // namespace

PlayerDriver& PlayerDriver::instance() {
    static PlayerDriver driver;
    return driver;
}

void PlayerDriver::handTo(CarController* car) {
    CarController* old = PlayerDriver::car();
    if (old == car) return;
    // car() gives null once another driver has the car, so this detaches only the player.
    if (old) old->setDriver(nullptr);
    gHolder = car;
    if (car) car->setDriver(&instance());
}

CarController* PlayerDriver::car() {
    CarController* c = gHolder.get();
    // Another driver may have taken the car since (an AI, the network).
    return c && c->driver() == &instance() ? c : nullptr;
}

void PlayerDriver::drive(CarController&, float, CarInputs& in) { in = DriverInputs::combined(); }

} // namespace zd
