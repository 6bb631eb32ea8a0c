// The traffic of the run: a fixed pool of cars made when the scene starts, kept
// around the player by moving cars that fell behind (or ran too far ahead) to free
// spots ahead. Each physics step it drives every car in its lane: cruising speed,
// headway to the car in front, an occasional lane change with the indicator on.
// The flow writes each car's whole position (lane x, road height, z along the road),
// so nothing else needs to pin a traffic car to the road.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/traffic/HighwayLayout.h"
#include "platform/traffic/TrafficCar.h"

#include <deque>
#include <vector>

namespace zd {

class TrafficFlow : public Component {
public:
    static TrafficFlow* instance() { return _instance.get(); }

    /// Kinds to draw from; the package's plain boxes when the scene gives none.
    std::vector<TrafficVehicleKind> kinds;
    /// The player's car, which the traffic keeps around and never spawns into.
    Ref<GameObject> player;
    /// Head and tail lamps lit (night).
    bool lampsOn = false;
    /// Distance (m) beyond which the far model is shown.
    float lodDistance = 70;

    const std::vector<TrafficCar*>& cars() const { return _cars; }
    HighwayLayout layout() const { return {trafficSettings()}; }

    /// True when a car of `length` at (side, lane, z) keeps the minimum gap to every
    /// other car in reach and to the player (at `playerPos`).
    bool spotFree(int side, int lane, float z, float length, vec3 playerPos, const TrafficCar* except = nullptr) const;
    /// Lets go of a car that was hit hard.
    void knock(TrafficCar& car, vec3 push) { car.knock(push); }
    /// Cars placed back in traffic since the scene started.
    int recycled() const { return _recycled; }

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void fill();
    bool respawn(TrafficCar& car, float fromZ, float toZ);
    void drive(TrafficCar& car, float dt);
    float gapAhead(const TrafficCar& car, int lane, float* leaderSpeed) const;
    vec3 playerPosition() const;
    float pickSpeed(const TrafficVehicleKind& kind) const;
    const TrafficVehicleKind& pickKind() const;

    std::vector<TrafficCar*> _cars;
    int _recycled = 0;
    float _playerSpeedZ = 0, _lastPlayerZ = 0;
    bool _hasLastPlayerZ = false;
    float _blink = 0;
    static inline Ref<TrafficFlow> _instance;
};

} // namespace zd
