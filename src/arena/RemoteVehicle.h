// The role of a car on every client that does not control it: it reads the owner's
// state stream and makes its copy follow, smoothed, with the owner's controls mirrored
// on the copy's car controller (so wheels, lights and sounds match).
#pragma once

#include "arena/RemoteSmoother.h"
#include "arena/VehicleBehaviour.h"
#include "platform/vehicle/CarDriver.h"

namespace ZantorGames {

class RemoteVehicle : public VehicleBehaviour {
public:
    VehicleBehaviour* Init(zd::GameObject* car, bool isBot) override;

    void start() override;
    void fixedUpdate() override;
    void doDeath(int strikerId, const zd::net::MessageInfo& info) override;
    void clearVehicleFromScene() override;
    void onStreamRead(zd::net::StreamReader& in, const zd::net::MessageInfo& info) override;
    void onDestroy() override;

    /// The owner left for now: the copy stays where it was last seen.
    void hold() { _smoother.hold(); }
    /// Lets the car go (the robot's hand-over): the driver and the kinematic body are undone.
    zd::GameObject* releaseCar();
    const RemoteSmoother& smoother() const { return _smoother; }
    int updatesRead() const { return _updates; }

private:
    double now() const;

    zd::ReplicaDriver _driver;
    RemoteSmoother _smoother;
    int _updates = 0;
};

} // namespace ZantorGames
