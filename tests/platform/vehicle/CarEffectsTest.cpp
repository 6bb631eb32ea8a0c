// What a driving car shows and sounds like: each ground throws up its own effect from
// the tyres, sliding on hard ground lays skid marks within the quality's trail length,
// hard hits shake the camera and sound, soft ones do not, and a garage car is quiet.
#include "CarFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/GameAudio.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/effects/CarEffects.h"
#include "platform/vehicle/effects/CarSounds.h"
#include "platform/vehicle/effects/SkidMarks.h"

namespace zd::test {
namespace {

// Adds what the effect tests need on top of the driving fixture: a mixer, synthesised clips and a
// fixed quality level. The base fixture is constructed first, so its engine already exists when
// the clips are registered. The quality level is static and outlives the fixture, so the
// destructor sets it to 2 for whatever runs next.
class Effects : public CarFixture {
protected:
    Effects() {
        registerGameMixer(engine.resources());
        registerSynthClips(engine.resources());
        QualitySettings::setLevel(3);
    }
    ~Effects() override { QualitySettings::setLevel(2); }

    /// A car as the templates make one: a smoke emitter under each wheel, sounds and effects.
    CarController* fittedCar(vec3 pos = {0, 0.6f, 0}) {
        auto* c = car(pos);
        for (auto* w : c->wheels()) {
            auto* smoke = GameObject::create("TyreSmoke", &w->gameObject());
            auto* ps = smoke->addComponent<ParticleSystem>(ParticlePreset::Smoke);
            // Emitters start switched off, so one found emitting later was turned on by the
            // driving effects.
            ps->emitting = false;
            ps->playOnEnable = false;
            w->smokeEffects.push_back(smoke);
        }
        c->gameObject().addComponent<CarSounds>();
        c->gameObject().addComponent<CarEffects>();
        c->setTyreSmokeColor(0, {0.9f, 0.1f, 0.1f, 0.6f});
        // The tests write gas, steering and handbrake straight into the car instead of going
        // through the driver inputs.
        c->externalController = true;
        return c;
    }
    // Works only for a car made by fittedCar; a plain car() may have an empty list, and front() on
    // an empty vector is undefined.
    static ParticleSystem* emitter(WheelCollider* w) { return w->smokeEffects.front()->getComponent<ParticleSystem>(); }
    /// Drives at `kmh`, sliding (handbrake and lock) or straight, for `seconds`.
    void drive(CarController* c, float kmh, bool slide, float seconds) {
        setMoving(c, kmh);
        // The stop condition serves as a hook that runs before each frame. It sets the inputs
        // again every time and returns false, so the drive lasts for the whole time given.
        driveUntil([&] {
            c->gasInput = slide ? 0.3f : 0.6f;
            c->steerInput = slide ? 1.0f : 0.0f;
            c->handbrakeInput = slide ? 1.0f : 0.0f;
            return false;
        }, seconds);
    }
    GameObject* groundOf(int groundIndex, float friction) {
        auto* g = ground(friction);
        g->getComponent<BoxCollider>()->material.groundIndex = groundIndex;
        return g;
    }
};

TEST_F(Effects, EachGroundThrowsUpItsOwnEffect) {
    struct Case {
        const char* name;
        int groundIndex;
        float friction;
        bool slide;
        bool emits;
        ParticlePreset preset;
        vec3 color;
    };
    // The expected colour for sliding on asphalt is the one fittedCar sets for ground 0, while
    // sand and snow take theirs from the effect's own table. The first case expects no emission,
    // so its preset and colour are not compared.
    const Case cases[] = {
        {"asphalt, straight", 0, 0.75f, false, false, ParticlePreset::Smoke, {}},
        {"asphalt, sliding: smoke in the car's colour", 0, 0.75f, true, true, ParticlePreset::Smoke, {0.9f, 0.1f, 0.1f}},
        {"sand, straight: dust", 1, 0.62f, false, true, ParticlePreset::Dust, CarEffects::lookOf(1).color},
        {"snow, straight: spray", 2, 0.45f, false, true, ParticlePreset::Dust, CarEffects::lookOf(2).color},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto* g = groundOf(k.groundIndex, k.friction);
        auto* c = fittedCar();
        settle(0.5f);
        drive(c, 50, k.slide, 0.8f);
        int emitting = 0;
        for (auto* w : c->wheels()) {
            ParticleSystem* ps = emitter(w);
            if (!ps->emitting) continue;
            ++emitting;
            EXPECT_EQ(ps->preset(), k.preset);
            EXPECT_NEAR(ps->startColor.r, k.color.r, 1e-3f);
            EXPECT_NEAR(ps->startColor.b, k.color.b, 1e-3f);
        }
        // Two emitting wheels are enough, since a slide need not break all four loose.
        if (k.emits) EXPECT_GE(emitting, 2);
        else EXPECT_EQ(emitting, 0);
        GameObject::destroy(&c->gameObject());
        GameObject::destroy(g);
        engine.step();
    }
}

TEST_F(Effects, SlidingOnHardGroundLaysSkidMarksWithinTheTrail) {
    groundOf(0, 0.75f);
    auto* c = fittedCar();
    settle(0.5f);
    drive(c, 60, false, 1);
    // The marks are held by one shared instance, so a count of 0 also requires that no earlier
    // test left any behind.
    EXPECT_EQ(SkidMarks::instance().count(), 0) << "rolling tyres leave no marks";
    drive(c, 60, true, 1.5f);
    EXPECT_GT(SkidMarks::instance().count(), 8);

    // However long the slide, the ring keeps its length, and Low keeps a shorter one.
    auto& marks = SkidMarks::instance();
    // Twice the capacity is added, so the second half has to overwrite the oldest marks instead of
    // growing the count.
    for (int i = 0; i < SkidMarks::kCapacity * 2; ++i) marks.add(vec3(0, 0, float(i)), vec3(0, 0, float(i) + 0.4f), axis::up, 1);
    EXPECT_EQ(marks.count(), SkidMarks::kCapacity);
    const int high = marks.length();
    QualitySettings::setLevel(1);
    EXPECT_LT(marks.length(), high);
    // Enough marks to fill the shortened ring again, so the count must stop at the new length and
    // not at the full capacity.
    for (int i = 0; i < SkidMarks::kCapacity; ++i) marks.add(vec3(1, 0, float(i)), vec3(1, 0, float(i) + 0.4f), axis::up, 1);
    EXPECT_EQ(marks.count(), marks.length());
}

TEST_F(Effects, HardHitsShakeTheCameraAndSoundSoftOnesDoNot) {
    struct Case {
        float kmh;
        bool hard;
    };
    for (Case k : {Case{8, false}, Case{60, true}}) {
        SCOPED_TRACE(k.kmh);
        auto* g = ground();
        auto* wall = GameObject::create("Wall");
        // The wall is 1 m thick around z = 12, so its face is at 11.5. At 60 km/h, about 16.7 m/s,
        // the hard case gets there in well under a second.
        wall->transform().setPosition({0, 1.5f, 12});
        wall->addComponent<BoxCollider>()->size = {20, 3, 1};
        auto* c = fittedCar();
        auto* cam = GameObject::create("Main Camera")->addComponent<CarCamera>();
        cam->setTarget(&c->gameObject());
        settle(0.5f);
        setMoving(c, k.kmh);
        float shake = 0;
        bool heard = false;
        AudioSource* hits = nullptr;
        for (auto* s : c->gameObject().getComponentsInChildren<AudioSource>(true))
            if (s->gameObject().name() == "HitSound") hits = s;
        ASSERT_NE(hits, nullptr);
        driveUntil([&] {
            c->gasInput = k.hard ? 0.5f : 0.0f; // the soft one coasts in
            // The peak is kept over all frames, because a shake that has died down by the end
            // would otherwise be missed. The hit sound is tracked in the same way.
            shake = std::max(shake, cam->shakeAmount());
            heard = heard || hits->isPlaying();
            return false;
        }, 4);
        EXPECT_EQ(shake > 0, k.hard);
        if (k.hard) EXPECT_TRUE(heard);
        for (GameObject* o : {&c->gameObject(), wall, g, &cam->gameObject()}) GameObject::destroy(o);
        engine.step();
    }
}

TEST_F(Effects, GearChangesAndTheRevLimiterAreHeard) {
    ground();
    auto* c = fittedCar();
    auto* sounds = c->gameObject().getComponent<CarSounds>();
    settle(0.5f);
    bool dipped = false;
    // The lowest volume starts far too high, so the first sample replaces it. If no shift is ever
    // seen it stays there and the comparison below fails.
    float calm = 0, lowest = 1e9f;
    driveUntil([&] {
        c->gasInput = 1;
        if (sounds->shifting()) {
            dipped = true;
            lowest = std::min(lowest, sounds->engineVolume());
        } else if (c->currentGear > 0) {
            calm = std::max(calm, sounds->engineVolume());
        }
        return c->currentGear >= 2;
    }, 30);
    // The loop also ends when its 30 s run out, so the gear has to be checked before the volumes
    // are compared.
    ASSERT_GE(c->currentGear, 2) << "the car never shifted";
    EXPECT_TRUE(dipped);
    EXPECT_LT(lowest, calm * 0.6f) << "the note drops away while the gear changes";

    // Held in a low gear at full throttle, the engine hits the limiter and the note stutters.
    c->semiAutomaticGear = true;
    c->currentGear = 0;
    float loud = 0, quiet = 1e9f;
    bool limited = false;
    driveUntil([&] {
        c->gasInput = 1;
        // Both extremes are sampled only while the limiter is on, so the drop to under half comes
        // from the stutter itself and not from the engine revving up.
        if (sounds->limiterOn()) {
            limited = true;
            loud = std::max(loud, sounds->engineVolume());
            quiet = std::min(quiet, sounds->engineVolume());
        }
        return false;
    }, 4);
    EXPECT_TRUE(limited);
    EXPECT_LT(quiet, loud * 0.5f);
}

TEST_F(Effects, AGarageCarShowsAndSoundsNothing) {
    // Set before the car is built, since a car takes on its garage state at creation. Both
    // components are still added, and the test expects to find them present but disabled after a
    // few frames.
    state.garage = true;
    ground();
    auto* c = fittedCar();
    settle(0.2f);
    EXPECT_FALSE(c->gameObject().getComponent<CarEffects>()->enabled());
    EXPECT_FALSE(c->gameObject().getComponent<CarSounds>()->enabled());
}

} // namespace
} // namespace zd::test
