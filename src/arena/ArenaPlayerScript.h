// The arena's part of every car: it turns this car's rams on other cars into damage
// for them (decided only on the client that controls this car), remembers which hit
// zone of the other car it last touched, and shows smoke, fire and the explosion as
// the car's health falls. It does nothing until a vehicle role links it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zd {
class CarController;
class Collider;
class ParticleSystem;
class Rigidbody;
} // namespace zd

namespace ZantorGames {

class VehicleBehaviour;

class ArenaPlayerScript : public zd::Component {
public:
    /// What a contact tells the damage rule, taken out of the physics so it can be judged alone.
    struct Hit {
        std::string layer;      ///< the other object's layer name
        float impulse = 0;      ///< magnitude of the contact's total impulse (N·s)
        std::optional<std::string> zone;
        float ownMass = 1, ownSpeed = 0;
        float otherMass = 1, otherSpeed = 0;
    };

    ArenaPlayerScript();

    /// The names of a car's hit-zone trigger volumes.
    static bool isHitZone(const std::string& name);

    /// Multiplies the damage this client's cars deal (1 in play; more for short trial matches).
    static inline float damageScale = 1;

    std::map<std::string, float> layerDamage;
    zd::Ref<zd::Rigidbody> rigid;
    zd::Ref<zd::CarController> carController;
    zd::Ref<VehicleBehaviour> vehicleBehaviour;
    bool isBot = false;
    std::optional<std::string> collistionPoint;
    /// Where the effects are made, and their parent; a point over the bonnet when unset.
    zd::Ref<zd::GameObject> particlePos;
    bool firstGatePassed = false;
    bool secondGatePassed = false;

    static constexpr float kMinDamage = 0.3f;
    static constexpr float kSmokeHealth = 30;
    static constexpr float kFireHealth = 10;

    /// The damage a hit deals, before the hit car's defence.
    float damageOf(const Hit& hit) const;
    static float zoneMultiplier(const std::optional<std::string>& zone);
    /// The damage this car deals to what `collision` says it hit.
    float calculateDamage(const zd::Collision& collision) const;
    /// Called on the hit car: its controlling client applies the damage.
    void doDamage(float damage, int strikerId);
    /// The id this car's hits carry: its owner's actor number, or the robot's striker id.
    int strikerId() const;
    void onDeath();
    void runExplosionParticles();
    void enableBot();
    /// Takes the script off a car that drives outside the arena.
    static void takeOffFrom(zd::GameObject& car);

    zd::ParticleSystem* smokeEffect() const { return _smoke.get(); }
    zd::ParticleSystem* fireEffect() const { return _fire.get(); }
    zd::ParticleSystem* deathEffect() const { return _death.get(); }

    void awake() override;
    void update() override;
    void onCollisionEnter(const zd::Collision& collision) override;
    void onTriggerEnter(zd::Collider& other) override;

private:
    struct PendingHit {
        Hit hit;
        zd::Ref<ArenaPlayerScript> target;
    };
    Hit hitOf(const zd::Collision& collision) const;
    bool controlsCar() const;
    bool sameCar(const ArenaPlayerScript& other) const;
    zd::GameObject& effectsParent();
    void dealPendingHits();

    zd::Ref<zd::ParticleSystem> _smoke, _fire, _death;
    /// Hits of the last physics steps, judged once the step's zone triggers are in too.
    std::vector<PendingHit> _pending;
};

} // namespace ZantorGames
