// The session's side of the player's car: getting out to walk and back in, and
// the jump to the nearest repair point. The car's reference points and flags stay
// on its VehicleScript.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace ZantorGames {

class VehicleScript;

class PlayerVehicleScript : public zd::Component {
public:
    /// Out to walk, or back to drive.
    void walkOrDrive();
    /// Lifts the car onto the nearest object tagged "RepairPoint", if any.
    void goToNearChechkpoint();
    bool walking() const;

private:
    VehicleScript* vehicle();
    zd::vec3 walkPoint();
    zd::Routine release();
};

} // namespace ZantorGames
