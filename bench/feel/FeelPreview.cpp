// Pictures of the driving effects in the running game: starts a free-roam session in a
// world and drives the player's car through one scene, then writes the frame.
//   feel_preview OUT_DIR WORLD SCENE     SCENE: slide (the world's own ground),
//                                        asphalt (a slide on an asphalt pad), wall (a scrape)
#include "SessionRig.h"
#include "flow/GameManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"

#include <cstdio>
#include <string>

using namespace zd;
using namespace ZantorGames;

namespace {

// Makes a box that is both seen and hit: collider and mesh take the same size, so the picture
// matches the contact. The position is the centre, so the top lies half the height above it.
GameObject* slab(vec3 centre, vec3 size, vec4 color, int groundIndex) {
    auto* o = GameObject::create("PreviewSlab");
    o->setLayer(14);
    o->transform().setPosition(centre);
    auto* box = o->addComponent<BoxCollider>();
    box->size = size;
    box->material.friction = 0.75f;
    box->material.groundIndex = groundIndex;
    o->addComponent<MeshRenderer>(meshes::box(size), Material::make(color, 0, 0.3f));
    return o;
}

// Puts the car at a place already rolling forward. Speeds come in km/h and are divided by 3.6, so
// 90 becomes 25 m/s. The wheels are matched to that speed too; otherwise they would not turn with
// the ground and the run would begin with a skid. Any earlier spin of the body is cleared.
void launch(CarController& car, vec3 at, float kmh) {
    car.rigidbody()->setPose(at, kIdentity);
    car.rigidbody()->setVelocity(axis::forward * (kmh / 3.6f));
    car.rigidbody()->setAngularVelocity(vec3(0));
    for (auto* w : car.wheels()) w->matchGroundSpeed(kmh / 3.6f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: feel_preview OUT_DIR WORLD slide|asphalt|wall\n");
        return 2;
    }
    const std::string out = argv[1], world = argv[2], scene = argv[3];
    Engine engine;
    GlRenderer* renderer = bench::SessionRig::addPictureRenderer(engine, 1280, 720);
    if (!renderer) return 1;
    bench::SessionRig rig;
    if (!rig.start(engine, world) || !bench::SessionRig::enterSession(engine)) return 1;
    CarController* car = GameManager::Instance().vcx_CarController.get();
    if (!car) return 1;
    car->externalController = true;
    // Read before launch moves the car, because the pad is placed relative to it.
    const vec3 start = car->transform().position();
    float seconds = 3;
    if (scene == "asphalt" || scene == "wall") {
        // A pad above the world, so nothing of the world's gets in the way.
        const vec3 pad = start + vec3(0, 40, 0);
        // With a height of 1 and its centre 0.5 down, the top is exactly at pad height. Along z it
        // reaches from 40 behind the car to 160 ahead, far more than the 37.5 m covered in 1.5 s
        // at 90 km/h.
        slab(pad + vec3(0, -0.5f, 60), {80, 1, 200}, {0.22f, 0.22f, 0.24f, 1}, 0);
        // The wall's near face is at x = 3.2 - 0.5 = 2.7 from the car's centre line, so a slight
        // steer brings the car against it.
        if (scene == "wall") slab(pad + vec3(3.2f, 1, 60), {1, 3, 200}, {0.6f, 0.6f, 0.58f, 1}, 0);
        launch(*car, pad + vec3(0, 0.8f, 0), scene == "wall" ? 70.0f : 90.0f);
        seconds = scene == "wall" ? 1.6f : 1.5f;
    }
    // Time is counted as 60 steps to the second: the default 3 seconds gives 180 frames, the
    // asphalt scene 90.
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
        const float t = float(frame) / 60;
        car->gasInput = scene == "asphalt" ? 0.6f : 1.0f;
        car->brakeInput = 0;
        if (scene == "asphalt") {
            // The car runs straight up to frame 18 (t = 0.3), then steering and handbrake come on
            // together to start the slide.
            car->steerInput = t > 0.3f ? 0.7f : 0.0f;
            car->handbrakeInput = t > 0.3f ? 1.0f : 0.0f;
        } else if (scene == "wall") {
            // Steers harder for frames 0 to 29 to reach the wall, then only lightly to stay
            // against it.
            car->steerInput = t < 0.5f ? 0.25f : 0.05f;
            car->handbrakeInput = 0;
        } else {
            // Any other scene name lands here too. The car was not launched, so it gathers speed
            // on the world's ground, turns in after 1.5 s and gets the handbrake 0.3 s later.
            car->steerInput = t > 1.5f ? 0.8f : 0.0f;
            car->handbrakeInput = t > 1.8f ? 1.0f : 0.0f;
        }
        engine.step();
    }
    const std::string file = out + "/feel_" + world + "_" + scene + ".png";
    if (auto saved = renderer->saveScreenshot(file); !saved) std::fprintf(stderr, "%s\n", saved.error().c_str());
    std::printf("%s  %s  speed %.0f km/h\n", file.c_str(), renderer->stats().line().c_str(), car->speed);
    return 0;
}
