#include "platform/vehicle/effects/CarSounds.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GameAudio.h"
#include "platform/audio/Synth.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace zd {

namespace {

constexpr float kShiftDip = 0.18f; // s the engine note drops away while a gear changes

} // namespace

AudioSource* CarSounds::makeSource(const char* name, bool loop) {
    auto& resources = Engine::current().resources();
    GameObject* holder = _car->soundsHolder();
    auto* o = GameObject::create(name, holder ? holder : &gameObject());
    auto* source = o->addComponent<AudioSource>();
    source->loop = loop;
    source->spatialBlend = 0.8f;
    source->minDistance = 4;
    source->maxDistance = 150;
    if (auto mixer = resources.load<AudioMixer>(kGameMixerPath)) source->output = {mixer, mixer->findGroup("Car")};
    return source;
}

void CarSounds::start() {
    auto* car = gameObject().getComponent<CarController>();
    // A show car in the garage stays silent.
    if (!car || car->createdInGarage()) {
        setEnabled(false);
        return;
    }
    _car = car;
    _lastGear = car->currentGear;
    auto& resources = Engine::current().resources();
    _engine = makeSource("EngineSound", true);
    _engine->clip = resources.load<AudioClip>("Sounds/engine");
    _hits = makeSource("HitSound", false);
    _hitClip = resources.load<AudioClip>("Sounds/hit");
    if (_engine->clip) _engine->play();
}

float CarSounds::engineVolume() const { return _engine ? _engine->volume : 0.0f; }
float CarSounds::enginePitch() const { return _engine ? _engine->pitch : 0.0f; }

void CarSounds::update() {
    CarController* car = _car.get();
    AudioSource* engine = _engine.get();
    if (!car || !engine) return;
    const float dt = Time::deltaTime();
    _clock += dt;
    _shiftDip = std::max(0.0f, _shiftDip - dt);
    // The note drops while the clutch is out and for a moment as the new gear takes the revs.
    if (car->changingGear) _shiftDip = std::max(_shiftDip, 0.05f);
    if (car->currentGear != _lastGear) {
        _shiftDip = kShiftDip;
        _lastGear = car->currentGear;
    }
    _limiter = car->engineRunning && car->useRevLimiter && car->gasInput > 0.5f && car->engineRPM >= car->maxEngineRPM * 0.97f;

    float volume = car->engineRunning ? 0.35f + 0.55f * clamp01(car->gasInput) : 0.0f;
    // The limiter cuts the spark in bursts: the note stutters at about 14 Hz.
    if (_limiter && std::sin(_clock * 88) < 0) volume *= 0.35f;
    if (_shiftDip > 0) volume *= 0.45f;
    engine->volume = volume;
    // While shifting the revs fall before the next gear takes them; the note follows.
    const float rpm = _shiftDip > 0 ? car->engineRPM * 0.85f : car->engineRPM;
    engine->pitch = synth::enginePitch(std::max(rpm, car->minEngineRPM)) * 0.5f;
    if (!car->engineRunning && engine->isPlaying()) engine->stop();
    if (car->engineRunning && !engine->isPlaying() && engine->clip) engine->play();
}

void CarSounds::hit(float strength) {
    AudioSource* source = _hits.get();
    if (!source || strength <= 0) return;
    if (!_hitClip) return;
    // A car pressed in a pack is hit many times a second; past a few at once more add only noise.
    if (source->oneShotCount() >= 4) return;
    source->pitch = 1.15f - 0.3f * clamp01(strength); // harder hits sound heavier
    source->playOneShot(_hitClip, clamp01(strength));
}

} // namespace zd
