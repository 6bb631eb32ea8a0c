// The common base of the two roles of an arena car: the owner's LocalVehicle drives
// it and writes its state, every other client's RemoteVehicle reads that state and
// makes its copy follow.
#pragma once

#include "arena/AbstractBehaviourScript.h"
#include "arena/VehicleStream.h"

namespace zd {
class AIController;
class CarController;
class Rigidbody;
} // namespace zd

namespace ZantorGames {

class ArenaPlayerScript;

class VehicleBehaviour : public AbstractBehaviourScript {
public:
    zd::Ref<zd::CarController> carController;
    zd::Ref<zd::AIController> aiCarController;
    zd::Ref<ArenaPlayerScript> playerScript;
    /// The state last written (local) or received (remote).
    VehicleState state;
    /// Engine time of the last update received.
    float updateTime = 0;
    /// Set when the car is being removed: the stream stops both ways.
    bool blockSynch = false;
    bool isBot = false;
    /// A robot's place in the room's roster (0: the arena's own robot); set from its card.
    int robotSlot = 0;
    /// Set once the car has been seen away from every start position: from then on it is
    /// fair game anywhere, so a car cannot hide on a pad.
    bool leftStart = false;
    /// Engine time when the car was built here (its pad's protection runs out after a while).
    float builtAt = 0;

    virtual VehicleBehaviour* Init(zd::GameObject* car, bool isBot);
    virtual VehicleBehaviour* initOnNewMaster(zd::GameObject* car, bool isBot, float health);

    void doDeath(int strikerId, const zd::net::MessageInfo& info) override;
    std::size_t wheelCount() const;

protected:
    void initValues(bool isBot);
    /// Enables the car's combat script and links it to this role.
    void linkPlayerScript(bool isBot);
    /// The car's pose and every streamed value, as it stands now.
    void getVehicleValues();
};

} // namespace ZantorGames
