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
    /// How near the car the driver must stand to get back in (m).
    float reentryDistance = 4;

    /// Out to walk, or back to drive; false (nothing changes) when the driver is too far from the car.
    bool walkOrDrive();
    /// Lifts the car, upright and heading kept, onto the nearest object tagged "RepairPoint", if any.
    void goToNearChechkpoint();
    bool walking() const;

private:
    VehicleScript* vehicle();
    /// Where the driver steps out: the driver's side if there is room, else the other side, else the roof.
    zd::vec3 walkPoint();
    bool roomFor(zd::vec3 foot) const;
    zd::Routine release();
};

} // namespace ZantorGames
