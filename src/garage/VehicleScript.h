// The reference points of a drivable car: the bottom that is put on a start
// position and the spot where the driver steps out. The session decides what
// walking means; the car only carries the points and the flags.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zd {
class GameObject;
}

namespace ZantorGames {

class VehicleScript : public zd::Component {
public:
    zd::Ref<zd::GameObject> bottom;
    zd::Ref<zd::GameObject> walk;
    bool walkBool = false;
    bool goingToNearPosition = false;

    /// The car's VehicleScript, looked up from any object of the car.
    static VehicleScript* of(zd::GameObject& anyPartOfCar);
};

} // namespace ZantorGames
