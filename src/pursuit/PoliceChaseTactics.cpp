#include "pursuit/PoliceChaseTactics.h"

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AIController.h"
#include "platform/vehicle/CarController.h"
#include "pursuit/PursuitTrail.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace ZantorGames {

namespace {
constexpr float kThinkEvery = 0.2f; // s

/// The pack of the chase, for the cars to see who is nearer; room kept for the biggest pack.
std::vector<PoliceChaseTactics*>& pack() {
    static std::vector<PoliceChaseTactics*> cars = [] {
        std::vector<PoliceChaseTactics*> v;
        v.reserve(32);
        return v;
    }();
    return cars;
}
} // namespace

void PoliceChaseTactics::onEnable() { pack().push_back(this); }

void PoliceChaseTactics::onDisable() { std::erase(pack(), this); }

zd::vec3 PoliceChaseTactics::ringOffset(int slot, zd::vec3 forward, zd::vec3 right, float radius) {
    // Ahead and behind first, then beside those: on a road those are the ways out, and the
    // sides are often a slope or a drop.
    constexpr float kAngles[] = {0, 180, -30, 30, -150, 150, -65, 65};
    const float a = glm::radians(kAngles[size_t(slot) % std::size(kAngles)]);
    const float r = radius * (1.0f + float(size_t(slot) / std::size(kAngles)) * 0.35f);
    return (forward * std::cos(a) + right * std::sin(a)) * r;
}

int PoliceChaseTactics::nearerInRange(float distance) const {
    int n = 0;
    for (const PoliceChaseTactics* other : pack())
        if (other != this && other->_distance < distance && other->_distance <= rammingDistance) ++n;
    return n;
}

zd::vec3 PoliceChaseTactics::aimOffset(int slot, zd::vec3 forward, zd::vec3 right, float distance, float rammingDistance) {
    if (distance <= rammingDistance) return zd::vec3(0);
    // The further away, the wider the pack fans out; the ring repeats every four cars, one step wider each time.
    const float reach = std::clamp((distance - rammingDistance) / 60.0f, 0.0f, 1.0f);
    const float ring = 1.0f + float(slot / 4) * 0.5f;
    switch (slot % 4) {
    case 1: return forward * (45.0f * ring * reach);                       // head them off
    case 2: return (right * -14.0f + forward * 12.0f) * ring * reach;     // left flank
    case 3: return (right * 14.0f + forward * 12.0f) * ring * reach;      // right flank
    default: return right * (float(slot / 4 % 2 == 0 ? 1 : -1) * 4.0f * (ring - 1.0f)) * reach; // from behind
    }
}

zd::Hook<bool(zd::vec2, zd::vec2, zd::vec2&)>& PoliceChaseTactics::roadToward() {
    static zd::Hook<bool(zd::vec2, zd::vec2, zd::vec2&)> h([](zd::vec2, zd::vec2, zd::vec2&) { return false; });
    return h;
}

void PoliceChaseTactics::update() {
    auto* ai = gameObject().getComponent<zd::AIController>();
    auto* car = gameObject().getComponent<zd::CarController>();
    auto* player = GameManager::Instance().vcx_CarController.get();
    if (!ai || !ai->isActiveAndEnabled() || !car || !player) return;
    _think += zd::Time::deltaTime();
    if (_think < kThinkEvery) return;
    const float dt = _think;
    _think = 0;

    zd::Transform& me = transform();
    zd::Transform& them = player->transform();
    zd::vec3 forward = them.forward();
    forward.y = 0;
    forward = glm::length(forward) > 0.01f ? glm::normalize(forward) : zd::vec3(0, 0, 1);
    const zd::vec3 right(forward.z, 0, -forward.x);
    const float distance = glm::length(them.position() - me.position());
    _distance = distance;
    if (_topSpeed < 0) _topSpeed = ai->maximumSpeed;
    ai->maximumSpeed = _topSpeed;
    ai->aimOffset = aimOffset(slot, forward, right, distance, rammingDistance);
    if (distance <= rammingDistance && !rams(nearerInRange(distance))) {
        // Enough are on the player already: close the ways out, and wait there at their pace.
        ai->aimOffset = ringOffset(slot, forward, right, ringRadius);
        const zd::vec3 place = them.position() + ai->aimOffset;
        if (glm::length(place - me.position()) < 8) ai->maximumSpeed = std::max(player->speed + 10.0f, 12.0f);
    }
    // Far off, the way the player drove is a road; near, straight at them.
    ai->followPoint = false;
    if (const PursuitTrail* trail = PursuitTrail::instance(); trail && distance > trailDistance) {
        const int i = trail->nearest(me.position());
        if (i >= 0 && glm::length(trail->at(i) - me.position()) < distance * 0.5f) {
            ai->followPoint = true;
            ai->point = trail->at(std::min(i + 3, trail->size() - 1));
        }
    }
    // No trail to take (a player who has not moved): the roads lead there, where hills and gorges do not.
    if (!ai->followPoint && distance > trailDistance) {
        const zd::vec3 at = me.position(), target = them.position();
        if (zd::vec2 next; roadToward()(zd::vec2(at.x, at.z), zd::vec2(target.x, target.z), next)) {
            ai->followPoint = true;
            ai->point = zd::vec3(next.x, at.y, next.y);
        }
    }

    _flipped = me.up().y < 0.3f ? _flipped + dt : 0;
    // Pressed against the player a car deals no more damage: it is bumped free sooner to ram again.
    _stuck = car->speed < 4 ? _stuck + dt * (distance > rammingDistance ? 1.0f : 2.0f) : 0;
    _lagging = distance > catchUpDistance ? _lagging + dt : 0;
    if (_lagging > 3) {
        bringUpBehind(player->gameObject());
        _lagging = _stuck = _flipped = 0;
    } else if (_flipped > flippedTime || _stuck > stuckTime) {
        rightUp();
        _stuck = _flipped = 0;
    }
}

void PoliceChaseTactics::rightUp() {
    if (auto* car = gameObject().getComponent<zd::CarController>()) car->resetVehicle();
}

void PoliceChaseTactics::bringUpBehind(const zd::GameObject& player) {
    auto* body = gameObject().getComponent<zd::Rigidbody>();
    zd::PhysicsWorld* world = zd::PhysicsWorld::find();
    if (!body || !world) return;
    const zd::Transform& them = player.transform();
    zd::vec3 back = -them.forward();
    back.y = 0;
    back = glm::length(back) > 0.01f ? glm::normalize(back) : zd::vec3(0, 0, -1);
    const zd::vec3 side(back.z, 0, -back.x);
    const float spread = float((slot % 5) - 2) * 6.0f;
    zd::vec3 at = them.position() + back * catchUpBehind + side * spread;
    // Back on the road the player came along, where there is one.
    if (const PursuitTrail* trail = PursuitTrail::instance())
        if (zd::vec3 onTrail; trail->behind(catchUpBehind + float(slot % 5) * 10.0f, onTrail)) at = onTrail;
    zd::RaycastHit hit;
    const uint32_t ground = ~(1u << zd::Layers::Vcx);
    if (!world->raycast(at + zd::vec3(0, 300, 0), zd::vec3(0, -1, 0), hit, 600, ground, body)) return;
    at = hit.point + zd::vec3(0, 1.2f, 0);
    const zd::vec3 toPlayer = them.position() - at;
    const float yaw = std::atan2(toPlayer.x, toPlayer.z);
    body->setPose(at, glm::angleAxis(yaw, zd::vec3(0, 1, 0)));
    body->setVelocity(zd::vec3(0));
    body->setAngularVelocity(zd::vec3(0));
}

} // namespace ZantorGames
