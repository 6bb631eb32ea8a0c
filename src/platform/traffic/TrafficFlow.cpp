/*
 * Keeps a fixed pool of cars moving around the player. start() builds the pool and fill() spreads
 * it along the road; then each fixedUpdate() first measures the player's speed and either respawns
 * a car that is out of range or passes it to drive(). drive() takes the gap and the leader's speed
 * from gapAhead(), and asks spotFree() before it picks a new lane. A car that is changing lane
 * counts in both its lane and its targetLane, which keeps others out of the space it is moving
 * into. lateUpdate() handles looks only: model detail and blinking.
 */
#include "platform/traffic/TrafficFlow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace zd {

namespace {
// Turns km/h into m/s: 90 km/h becomes 25 m/s.
constexpr float kKmh = 1 / 3.6f;
constexpr int kSpawnTries = 12;
constexpr float kClearAhead = 40; ///< m ahead of the player kept free of new cars on its side
} // namespace

void TrafficFlow::awake() { _instance = this; }

void TrafficFlow::onDestroy() {
    // Cleared only if it still points here, so a newer flow that has already registered is not
    // lost.
    if (_instance.get() == this) _instance = nullptr;
}

void TrafficFlow::start() {
    // The default kinds must be in place before the pool is built: every car keeps a pointer into
    // this vector, so adding or removing kinds later could leave those pointers dangling.
    if (kinds.empty()) {
        kinds.push_back(TrafficVehicleKind::plain("Car", {1.9f, 1.5f, 4.5f}, 85, 115));
        kinds.push_back(TrafficVehicleKind::plain("Truck", {2.5f, 3.6f, 11}, 70, 85));
    }
    const auto& s = trafficSettings();
    auto indicatorMesh = meshes::box({0.25f, 0.18f, 0.12f});
    auto indicatorLook = Material::make(vec4(1, 0.6f, 0.1f, 1));
    indicatorLook->emissive = vec3(3, 1.6f, 0.2f);
    auto lampLook = Material::make(vec4(1, 0.95f, 0.85f, 1));
    // The lamp looks are shared by the whole pool and lampsOn is read here, so it has to be set
    // before start().
    lampLook->emissive = lampsOn ? vec3(2.5f) : vec3(0.2f);
    auto tailLook = Material::make(vec4(0.8f, 0.05f, 0.05f, 1));
    tailLook->emissive = lampsOn ? vec3(2.2f, 0.1f, 0.1f) : vec3(0.3f, 0, 0);
    auto* holder = GameObject::create("TrafficCars", &gameObject());
    _cars.reserve(size_t(s.maxCars));
    for (int i = 0; i < s.maxCars; ++i)
        _cars.push_back(TrafficCar::create(pickKind(), holder, indicatorMesh, indicatorLook, lampLook, tailLook));
    fill();
}

// Draws a kind in proportion to its share. With shares 1 and 3 the draw runs from 0 to 4; 2.5 is
// above 1, becomes 1.5, and falls within the second kind's 3.
const TrafficVehicleKind& TrafficFlow::pickKind() const {
    float total = 0;
    for (auto& k : kinds) total += k.share;
    float r = Random::range(0.0f, total);
    for (auto& k : kinds) {
        if (r <= k.share) return k;
        r -= k.share;
    }
    // Reached when rounding leaves a little of r over after the last kind. The list must not be
    // empty.
    return kinds.back();
}

float TrafficFlow::pickSpeed(const TrafficVehicleKind& kind) const {
    return Random::range(kind.minKmh, kind.maxKmh) * kKmh;
}

vec3 TrafficFlow::playerPosition() const {
    auto* p = player.get();
    // Without a player the traffic gathers around the world origin.
    return p ? p->transform().position() : vec3(0);
}

bool TrafficFlow::spotFree(int side, int lane, float z, float length, vec3 playerPos, const TrafficCar* except) const {
    const auto& s = trafficSettings();
    const HighwayLayout lay{s};
    const float x = lay.laneX(side, lane);
    // Within one lane width sideways, a 4.5 m car needs 14 + 4.5 = 18.5 m between its centre and
    // the player's.
    if (std::abs(playerPos.x - x) < s.laneWidth && std::abs(playerPos.z - z) < s.minGap + length)
        return false;
    for (const TrafficCar* c : _cars) {
        // Skips the car being placed, which would block itself, and cars still parked under the
        // road.
        if (c == except || c->transform().position().y < -10) continue;
        const vec3 p = c->transform().position();
        // A knocked car may lie anywhere, so its real x decides, not the lane it used to drive in.
        const bool sameLane = c->knocked ? std::abs(p.x - x) < s.laneWidth
                                         : c->side == side && (c->lane == lane || c->targetLane == lane);
        // Distances run from centre to centre, hence half of both lengths: a 4.5 m car and an 11 m
        // truck need 14 + 7.75 = 21.75 m.
        if (sameLane && std::abs(p.z - z) < s.minGap + (length + c->length()) / 2) return false;
    }
    return true;
}

// Tries random spots until one is free. After kSpawnTries failures the car is left untouched, so
// it is still out of range and fixedUpdate() tries again on the next step. The car keeps its kind;
// side, lane, speed and paint are drawn anew.
bool TrafficFlow::respawn(TrafficCar& car, float fromZ, float toZ) {
    const auto& s = trafficSettings();
    const HighwayLayout lay{s};
    const vec3 playerPos = playerPosition();
    for (int attempt = 0; attempt < kSpawnTries; ++attempt) {
        const int side = Random::value() < 0.5f ? 1 : -1;
        const int lane = Random::range(0, s.lanesPerSide);
        // Cars with the player never start behind it: they would run into a car that stands.
        const float z = Random::range(side > 0 ? std::max(fromZ, playerPos.z + kClearAhead) : fromZ, toZ);
        if (!spotFree(side, lane, z, car.length(), playerPos, &car)) continue;
        // Slower kinds keep to the outer lanes, faster cars to the inner ones.
        float speed = pickSpeed(*car.kind) * (1.0f + 0.06f * float(s.lanesPerSide - 1 - lane));
        const auto& paints = car.kind->paints;
        MaterialPtr paint = paints.empty() ? nullptr : paints[size_t(Random::range(0, int(paints.size())))];
        car.placeAt(side, lane, lay.laneX(side, lane), z, speed, paint);
        ++_recycled;
        return true;
    }
    return false;
}

void TrafficFlow::fill() {
    const auto& s = trafficSettings();
    const float z0 = playerPosition().z;
    for (auto* car : _cars) respawn(*car, z0 - s.spawnBehindLimit * 0.5f, z0 + s.spawnAhead);
    // The first placements are not recycling, so the counter starts from zero after them.
    _recycled = 0;
}

// Returns the free metres between bumpers to the nearest car ahead in the lane, or 1e9 when the
// lane is clear. In that case leaderSpeed is not written, so the caller must give it a starting
// value.
float TrafficFlow::gapAhead(const TrafficCar& car, int lane, float* leaderSpeed) const {
    const vec3 me = car.transform().position();
    float best = 1e9f;
    for (const TrafficCar* c : _cars) {
        if (c == &car || c->knocked || c->side != car.side) continue;
        if (c->lane != lane && c->targetLane != lane) continue;
        // Multiplying by the side makes "ahead" positive in both directions: an oncoming car at z
        // = 100 sees one at z = 80 as 20 m ahead.
        const float dz = (c->transform().position().z - me.z) * float(car.side);
        if (dz <= 0 || dz >= best) continue;
        // With lengths of 4.5 m and 11 m, centres 20 m apart leave a gap of 12.25 m.
        best = dz - (c->length() + car.length()) / 2;
        if (leaderSpeed) *leaderSpeed = c->speed;
    }
    // The player counts as a leader on the player's side.
    if (auto* p = player.get()) {
        const vec3 pp = p->transform().position();
        const float laneX = layout().laneX(car.side, lane);
        const float dz = (pp.z - me.z) * float(car.side);
        if (std::abs(pp.x - laneX) < trafficSettings().laneWidth * 0.6f && dz > 0 && dz - 4.5f < best) {
            best = dz - (4.5f + car.length()) / 2;
            // A player driving against this car's direction gives a negative speed, which is taken
            // as standing still, so the car brakes for it.
            if (leaderSpeed) *leaderSpeed = std::max(_playerSpeedZ * float(car.side), 0.0f);
        }
    }
    return best;
}

void TrafficFlow::drive(TrafficCar& car, float dt) {
    const auto& s = trafficSettings();
    const HighwayLayout lay{s};
    // Starting at the car's own cruise speed means a clear lane never looks like a slower leader.
    float leaderSpeed = car.cruise;
    const float gap = gapAhead(car, car.lane, &leaderSpeed);
    // The headway grows with speed: 35 m at 25 m/s, but at least 8 m so that a slow or standing
    // car still keeps its distance.
    const float wanted = std::max(car.speed * s.followTime, 8.0f);

    // Blocked by a slower car: look for a free neighbouring lane and signal first.
    if (car.changeT >= 1 && car.indicator == 0 && gap < wanted * 1.5f && leaderSpeed < car.cruise - 2) {
        for (int step : {-1, 1}) {
            const int lane = car.lane + step;
            if (lane < 0 || lane >= s.lanesPerSide) continue;
            // The new lane must offer more room than the old one: at 25 m/s a car looks around
            // when its gap is under 52.5 m, but moves only for 70 m or more.
            if (gapAhead(car, lane, nullptr) < wanted * 2) continue;
            if (!spotFree(car.side, lane, car.transform().position().z, car.length(), playerPosition(), &car)) continue;
            // Set before the blinking starts, so the new lane is already reserved while the car
            // still drives in the old one.
            car.targetLane = lane;
            car.indicatorLeft = s.indicatorTime;
            car.setIndicator(step, true);
            break;
        }
    }
    if (car.indicator != 0 && car.changeT >= 1 && car.targetLane != car.lane) {
        car.indicatorLeft -= dt;
        if (car.indicatorLeft <= 0) {
            car.fromX = car.transform().position().x;
            car.toX = lay.laneX(car.side, car.targetLane);
            car.changeT = 0;
        }
    }

    // Speed: toward the cruise speed, braking to hold the headway.
    float target = car.cruise;
    // Halfway into the headway the target is half the leader's speed: a 17.5 m gap with 35 m
    // wanted behind a car at 20 m/s gives 10 m/s. Overlapping cars have a negative gap, which is
    // clamped to a target of 0.
    if (gap < wanted) target = std::min(target, leaderSpeed * std::clamp(gap / wanted, 0.0f, 1.0f));
    const float accel = target > car.speed ? 2.5f : 9.0f;
    // Limits the change per step: in 0.02 s a car gains at most 0.05 m/s or loses at most 0.18
    // m/s.
    car.speed += std::clamp(target - car.speed, -accel * dt, accel * dt);
    car.speed = std::max(car.speed, 0.0f);

    vec3 p = car.transform().position();
    p.z += float(car.side) * car.speed * dt;
    if (car.changeT < 1) {
        car.changeT = std::min(1.0f, car.changeT + dt / s.laneChangeTime);
        // Smooth start and end of the sideways move: a quarter of the time covers about 16 % of
        // the way, half the time covers 50 %.
        const float t = car.changeT * car.changeT * (3 - 2 * car.changeT);
        p.x = car.fromX + (car.toX - car.fromX) * t;
        if (car.changeT >= 1) {
            // The old lane is given up only once the move is complete.
            car.lane = car.targetLane;
            car.setIndicator(0, false);
        }
    }
    car.transform().setPosition(p);
}

void TrafficFlow::fixedUpdate() {
    const auto& s = trafficSettings();
    const float dt = Time::deltaTime();
    const float pz = playerPosition().z;
    // The player's speed along the road, from its movement: cars behind it hold back to it.
    if (dt > 0) _playerSpeedZ = _hasLastPlayerZ ? (pz - _lastPlayerZ) / dt : 0;
    // Stored after the speed is worked out; on the first step there is no earlier position, and
    // the speed is 0 instead of a jump from z = 0.
    _lastPlayerZ = pz;
    _hasLastPlayerZ = true;
    for (auto* car : _cars) {
        const float z = car->transform().position().z;
        // Out of reach behind or far ahead (oncoming cars pass quickly): back in ahead.
        if (z < pz - s.spawnBehindLimit || z > pz + s.spawnAhead + 120 || car->transform().position().y < -10) {
            // New places lie 252 to 420 m ahead with the default settings, well inside the 540 m
            // limit, so a car is not recycled again at once.
            respawn(*car, pz + s.spawnAhead * 0.6f, pz + s.spawnAhead);
            continue;
        }
        // A knocked car belongs to the physics; writing its position here would fight the body. It
        // is still recycled by distance.
        if (!car->knocked) drive(*car, dt);
    }
}

void TrafficFlow::lateUpdate() {
    _blink += Time::deltaTime();
    // One clock serves all cars, so they blink together: 0.35 s on, 0.35 s off.
    const bool lit = std::fmod(_blink, 0.7f) < 0.35f;
    auto* camera = Camera::main();
    const vec3 eye = camera ? camera->transform().position() : playerPosition();
    const float lod2 = lodDistance * lodDistance;
    for (auto* car : _cars) {
        const vec3 d = car->transform().position() - eye;
        // Squared distances are compared, which spares a square root per car.
        car->setDetail(glm::dot(d, d) < lod2);
        if (car->indicator != 0 && car->changeT >= 1) car->setIndicator(car->indicator, lit);
    }
}

} // namespace zd
