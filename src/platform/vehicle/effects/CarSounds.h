// The sound of a car: the engine loop pitched by its revs and loud with the throttle,
// a dip while a gear changes, the stutter of the rev limiter, and hits as loud as
// their impulse. Sent to the mixer's "Car" group, so the sound switch mutes them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <memory>

namespace zd {

class AudioClip;
class AudioSource;
class CarController;

class CarSounds : public Component {
public:
    /// A hit of `strength` 0..1 (the effects scale it from the impulse).
    void hit(float strength);
    /// What the engine source is set to this frame (for the tests and the bench).
    float engineVolume() const;
    float enginePitch() const;
    bool limiterOn() const { return _limiter; }
    bool shifting() const { return _shiftDip > 0; }

    void start() override;
    void update() override;

private:
    AudioSource* makeSource(const char* name, bool loop);

    Ref<CarController> _car;
    Ref<AudioSource> _engine;
    Ref<AudioSource> _hits;
    std::shared_ptr<AudioClip> _hitClip;
    int _lastGear = 0;
    float _shiftDip = 0;
    float _clock = 0;
    bool _limiter = false;
};

} // namespace zd
