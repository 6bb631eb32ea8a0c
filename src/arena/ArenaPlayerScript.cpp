/*
 * Turns rams on other cars into damage calls and shows smoke, fire and an explosion as the car's
 * health falls. A ram takes two stages: onCollisionEnter queues it with its impulse, masses and
 * speeds, and a later update judges it in dealPendingHits with the zone onTriggerEnter stored in
 * collistionPoint. The ramming car works out the damage, then calls doDamage on the car it hit,
 * which sends it over the network. Control is judged through vehicleBehaviour, so without that
 * link no hit is queued or dealt.
 */
#include "arena/ArenaPlayerScript.h"

#include "arena/ArenaCrashEffects.h"
#include "arena/ArenaRobots.h"
#include "arena/VehicleBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/AIController.h"
#include "platform/vehicle/CarController.h"

#include <algorithm>

namespace ZantorGames {

namespace {

constexpr const char* kCarsLayer = "Vcx";
/// The impulse a full-strength hit of base damage 1 is measured against.
constexpr float kImpulseScale = 45000;

} // namespace

bool ArenaPlayerScript::isHitZone(const std::string& name) { return name == "Front" || name == "Middle" || name == "Back"; }

ArenaPlayerScript::ArenaPlayerScript()
    : layerDamage{{"Tree", 0.1f}, {"Car", 3}, {kCarsLayer, 3}, {"Terrain", 0.1f}, {"Default", 1}} {}

// A hit with no recorded zone equals neither name, so it counts like one on the front: factor 1.
float ArenaPlayerScript::zoneMultiplier(const std::optional<std::string>& zone) {
    if (zone == "Middle") return 8;
    if (zone == "Back") return 13;
    return 1;
}

// Scales the impulse by the base damage, the zone and three limited factors. Two cars of equal
// mass, both at speed 30, with zone Back and an impulse of 45000 give 1 * (3 * 13) * 1.2 * 1.5 * 1
// = 70.2 at a damageScale of 1; the mass factor comes out as 0.5 and is raised to 1.
float ArenaPlayerScript::damageOf(const Hit& hit) const {
    auto base = layerDamage.find(hit.layer);
    if (base == layerDamage.end() || hit.layer != kCarsLayer) return 0;
    const float b = base->second * zoneMultiplier(hit.zone);
    const float f1 = std::clamp(hit.otherSpeed / 25, 1.0f, 1.5f);
    // A striker at rest against a moving car takes the top factor; two still cars deal nothing.
    float f2 = 1;
    // With this car at 10 and the other at 20, the factor is 2 * 1.5 = 3. The branch also keeps a
    // zero own speed out of the division.
    if (hit.ownSpeed > 0) f2 = std::clamp(hit.otherSpeed / hit.ownSpeed * 1.5f, 1.0f, 4.0f);
    else if (hit.otherSpeed > 0) f2 = 4;
    else return 0;
    const float f3 = hit.ownMass > 0 ? std::clamp(hit.otherMass / hit.ownMass * 0.5f, 1.0f, 1.5f) : 1.5f;
    return hit.impulse / kImpulseScale * b * f1 * f2 * f3 * damageScale;
}

// Copies the contact into plain values, so a queued hit can be judged after the collision callback
// has ended. The zone taken here is provisional for queued hits: dealPendingHits replaces it.
ArenaPlayerScript::Hit ArenaPlayerScript::hitOf(const zd::Collision& c) const {
    Hit hit;
    hit.layer = c.gameObject ? zd::Layers::layerToName(c.gameObject->layer()) : std::string();
    hit.impulse = glm::length(c.impulse);
    hit.zone = collistionPoint;
    // Speeds as the step began: after it the solver has already spent them on the hit.
    zd::Rigidbody* own = c.thisRigidbody ? c.thisRigidbody : rigid.get();
    if (own) {
        hit.ownMass = own->mass();
        hit.ownSpeed = glm::length(own->velocityBeforeStep());
    }
    if (c.rigidbody) {
        hit.otherMass = c.rigidbody->mass();
        hit.otherSpeed = glm::length(c.rigidbody->velocityBeforeStep());
    } else {
        hit.otherMass = 0;
    }
    return hit;
}

float ArenaPlayerScript::calculateDamage(const zd::Collision& collision) const { return damageOf(hitOf(collision)); }

int ArenaPlayerScript::strikerId() const {
    auto* role = vehicleBehaviour.get();
    if (isBot) return ArenaRobots::strikerId(role ? role->robotSlot : 0);
    return role && role->netraView ? role->netraView->ownerActorNumber() : 0;
}

// Runs on the ramming car's client, on its copy of the hit car, and calls through that car's own
// network view. A car already destroyed takes no further damage.
void ArenaPlayerScript::doDamage(float damage, int striker) {
    auto* role = vehicleBehaviour.get();
    if (!role || !role->netraView || role->isDestroyed) return;
    role->netraView->call("receiveDamageRPC", zd::net::CallTarget::All,
                          {zd::net::Value(damage), zd::net::Value(std::int32_t(striker))});
}

bool ArenaPlayerScript::sameCar(const ArenaPlayerScript& other) const {
    // Another client's copy of this very car (clients sharing one process share one scene).
    auto* mine = vehicleBehaviour.get();
    auto* theirs = other.vehicleBehaviour.get();
    return mine && theirs && mine->netraView && theirs->netraView && mine->netraView->viewId() == theirs->netraView->viewId();
}

// Checked both when a hit is queued and when it is dealt, so hits still waiting when this car is
// destroyed are dropped.
bool ArenaPlayerScript::controlsCar() const {
    auto* role = vehicleBehaviour.get();
    return role && !role->isDestroyed && role->netraView && role->netraView->isMine();
}

void ArenaPlayerScript::awake() {
    carController = gameObject().getComponentInChildren<zd::CarController>(true);
    rigid = gameObject().getComponent<zd::Rigidbody>();
    if (!rigid && carController) rigid = carController->rigidbody();
    if (gameObject().compareTag("ArenaBot")) invoke([this] { enableBot(); }, 1);
}

void ArenaPlayerScript::enableBot() {
    // Only the master drives a robot; its copies follow the stream with their driver at rest.
    auto* role = vehicleBehaviour.get();
    if (role && role->netraView && !role->netraView->isMine()) return;
    if (auto* ai = gameObject().getComponentInChildren<zd::AIController>(true)) ai->setEnabled(true);
}

void ArenaPlayerScript::takeOffFrom(zd::GameObject& car) {
    for (auto* script : car.getComponentsInChildren<ArenaPlayerScript>(true)) zd::GameObject::destroy(script);
}

void ArenaPlayerScript::update() {
    // Only where the car is driven: a copy's controller takes the owner's inputs through its
    // role, and must stay external for that.
    if (auto* controller = carController.get(); controller && controlsCar()) controller->externalController = isBot;
    dealPendingHits();
    if (!vehicleBehaviour) return;
    runExplosionParticles();
    if (auto* smoke = _smoke.get()) ArenaCrashEffects::thicken(*smoke, vehicleBehaviour->health());
}

// The two flags let smoke and fire start once each, even if health rises and falls again. Going
// from 40 to 20 makes smoke and a later 5 adds fire; going straight from 40 to 5 makes both in one
// call. A health of exactly 30 does not start smoke yet.
void ArenaPlayerScript::runExplosionParticles() {
    auto* role = vehicleBehaviour.get();
    if (!role || firstGatePassed) return;
    const float health = role->health();
    if (health < kFireHealth) {
        _fire = ArenaCrashEffects::makeFire(effectsParent());
        if (!secondGatePassed) _smoke = ArenaCrashEffects::makeSmoke(effectsParent());
        firstGatePassed = true;
    } else if (health < kSmokeHealth && !secondGatePassed) {
        _smoke = ArenaCrashEffects::makeSmoke(effectsParent());
        secondGatePassed = true;
    }
}

void ArenaPlayerScript::onDeath() {
    zd::log::info("Running explosion particle");
    _death = ArenaCrashEffects::makeExplosion(effectsParent());
}

// Builds the anchor on first use and keeps it in particlePos, so later effects share one parent.
zd::GameObject& ArenaPlayerScript::effectsParent() {
    if (auto* at = particlePos.get()) return *at;
    // Over the bonnet: the front zone's middle, a little above its top.
    zd::vec3 local(0, 1.2f, 1.2f);
    for (auto* child : transform().children())
        if (child->gameObject().name() == "Front") local = child->localPosition() + zd::vec3(0, 0.6f, 0);
    auto* at = zd::GameObject::create("ParticlePos", &gameObject());
    at->transform().setLocalPosition(local);
    at->setLayer(gameObject().layer());
    particlePos = at;
    return *at;
}

void ArenaPlayerScript::onTriggerEnter(zd::Collider& other) {
    const std::string& name = other.gameObject().name();
    // The car's own zones are skipped, or they could overwrite the zone touched on the other car.
    if (isHitZone(name) && other.gameObject().getComponentInParent<ArenaPlayerScript>() != this) collistionPoint = name;
}

void ArenaPlayerScript::onCollisionEnter(const zd::Collision& collision) {
    if (!controlsCar() || !collision.gameObject) return;
    if (collision.gameObject->layer() != zd::Layers::nameToLayer(kCarsLayer)) return;
    auto* target = collision.gameObject->getComponentInParent<ArenaPlayerScript>();
    if (!target || target == this || sameCar(*target)) return;
    _pending.push_back({hitOf(collision), target});
}

void ArenaPlayerScript::dealPendingHits() {
    if (_pending.empty()) return;
    // Emptied before the control check, so hits from a time of control cannot be dealt after it
    // returns.
    auto hits = std::move(_pending);
    _pending.clear();
    if (!controlsCar()) return;
    for (auto& p : hits) {
        p.hit.zone = collistionPoint;
        const float d = damageOf(p.hit);
        // Written so that a not-a-number hit is never sent.
        if (!(d >= kMinDamage)) continue;
        // The hit is dealt later than the contact, so the target may be gone by now and is looked
        // up again.
        if (auto* target = p.target.get()) target->doDamage(d, strikerId());
    }
}

} // namespace ZantorGames
