/*
 * Borrows the installed state, which must stay alive while installed; null brings back the neutral
 * one.
 */
#include "platform/vehicle/VehicleGameState.h"

namespace zd {
namespace {

const VehicleGameState kNeutral;
const VehicleGameState* gState = &kNeutral;

} // namespace

const VehicleGameState& VehicleGameState::current() { return *gState; }

void VehicleGameState::install(const VehicleGameState* state) { gState = state ? state : &kNeutral; }

} // namespace zd
