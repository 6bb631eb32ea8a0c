// What a car shows of how it drives: dust on sand and dirt, snow spray, tyre smoke in
// the car's smoke colour while it slides, skid marks on hard ground, sparks where it
// scrapes a wall, the sound and camera shake of hard hits, and a wider view at speed.
// The tyre emitters come with the car's template; this only tells them when and how.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <array>

namespace zd {

class CarCamera;
class CarController;
class CarSounds;
class ParticleSystem;
class WheelCollider;

/// How one kind of ground looks under a tyre.
struct GroundLook {
    enum class Kind { Hard, Dust, Snow };
    Kind kind = Kind::Hard;
    vec3 color{0.5f};
    bool skidMarks = false;
};

class CarEffects : public Component {
public:
    float baseFieldOfView = 60;   ///< degrees, the camera's own
    float fastFieldOfView = 72;   ///< degrees at 200 km/h and above
    float hitShakeSpeed = 4;      ///< m/s of velocity change where hits start to shake the camera

    /// The look of a ground index (0 asphalt, 1 sand, 2 snow, 3 ice, 4 dirt, 5 grass).
    static GroundLook lookOf(int groundIndex);
    /// How strongly a wheel throws up its ground this frame, 0..1.
    static float kickUp(const WheelCollider& wheel, const GroundLook& look, float speedKmh);
    /// The camera's field of view at this speed.
    float fieldOfViewAt(float speedKmh) const;

    void start() override;
    void update() override;
    void lateUpdate() override;
    void onCollisionEnter(const Collision& c) override;
    void onCollisionStay(const Collision& c) override;

private:
    static constexpr int kMaxWheels = 8;
    struct Track {
        vec3 last{0};
        bool marking = false;
        bool emitting = false;
        int ground = -2; ///< the ground whose look the emitter has
    };
    void updateWheel(WheelCollider& wheel, Track& track);
    CarCamera* camera();
    bool followedByCamera();

    Ref<CarController> _car;
    Ref<CarSounds> _sounds;
    Ref<ParticleSystem> _sparks;
    Ref<CarCamera> _camera;
    std::array<Track, kMaxWheels> _tracks{};
};

} // namespace zd
