// The role of a car on the client that controls it: the player's own car, or the robot
// on the master client. It drives the car, takes damage, decides death and writes the
// car's state stream.
#pragma once

#include "arena/VehicleBehaviour.h"

#include <memory>

namespace ZantorGames {

class CarData;

class LocalVehicle : public VehicleBehaviour {
public:
    /// The local player's current car, set before the player's properties are written.
    static inline std::shared_ptr<CarData> car;

    VehicleBehaviour* Init(zd::GameObject* car, bool isBot) override;
    VehicleBehaviour* initOnNewMaster(zd::GameObject* car, bool isBot, float health) override;

    void start() override;
    void receiveDamage(float damage, int strikerId, const zd::net::MessageInfo& info) override;
    void doDeath(int strikerId, const zd::net::MessageInfo& info) override;
    void clearVehicleFromScene() override;
    void onStreamWrite(zd::net::StreamWriter& out) override;

    /// Health after `damage` with the car's `defence` (percent).
    static float afterDamage(float health, float damage, float defence) { return health - (damage - damage * defence / 100); }
    /// At or below this health a car dies.
    static constexpr float kDeathHealth = 0.9f;

private:
    void addKill(int strikerId);
};

} // namespace ZantorGames
