/*
 * Resolves a car part to its car by searching up the parents.
 */
#include "garage/VehicleScript.h"

#include "platform/core/GameObject.h"

namespace ZantorGames {

VehicleScript* VehicleScript::of(zd::GameObject& anyPartOfCar) { return anyPartOfCar.getComponentInParent<VehicleScript>(); }

} // namespace ZantorGames
