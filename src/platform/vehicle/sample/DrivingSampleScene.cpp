/*
 * Builds a small driving scene entirely in code: a hilly terrain, a few obstacles, a player car,
 * input, a camera and touch buttons. buildDrivingSampleScene() calls the local helpers in turn,
 * and the car has to exist before the vehicle manager and the camera can be pointed at it.
 * Registration only stores a callback, so nothing is created until that runs.
 */
#include "platform/vehicle/sample/DrivingSampleScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DesktopCarInput.h"
#include "platform/vehicle/MobileButton.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "platform/vehicle/WheelCollider.h"

#include <cmath>

namespace zd {
namespace {

constexpr int kGrid = 128;
constexpr float kCell = 2;
constexpr float kHills = 6; // m from the lowest to the highest point

// Stays within 0..1: the hills give at most 0.8 and the ripple 0 to 0.2. Side is 0 for u between
// 0.4 and 0.6, a valley about 51 m wide on this 254 m terrain, and reaches 1 near the edges.
float height01(float u, float v) {
    // A flat valley along the middle to drive in, hills either side.
    float side = std::clamp(std::abs(u - 0.5f) * 3 - 0.3f, 0.0f, 1.0f);
    return side * (0.5f + 0.5f * std::sin(u * 19) * std::cos(v * 11)) * 0.8f + 0.1f * std::sin(v * 7 + u * 3) + 0.1f;
}

void ground() {
    // 128 points make 127 cells, hence 254 m; half of that is taken off the position to centre the
    // terrain on the origin.
    const float span = (kGrid - 1) * kCell;
    auto* t = GameObject::create("Terrain");
    t->setLayer(Layers::Terrain);
    t->transform().setPosition({-span / 2, 0, -span / 2});
    auto* hf = t->addComponent<HeightFieldCollider>();
    hf->columns = hf->rows = kGrid;
    hf->cellSize = kCell;
    // Row by row, u along the columns and v along the rows. The mesh below samples the same
    // function at the same grid and scale, so the car drives on the surface that is drawn; change
    // one and the other must follow.
    for (int r = 0; r < kGrid; ++r)
        for (int c = 0; c < kGrid; ++c) hf->heights.push_back(height01(c / float(kGrid - 1), r / float(kGrid - 1)) * kHills);
    auto mesh = meshes::heightField(kGrid, kGrid, vec3(span, kHills, span), height01, [](float h) {
        return glm::mix(vec4(0.4f, 0.5f, 0.3f, 1), vec4(0.6f, 0.55f, 0.45f, 1), std::clamp(h, 0.0f, 1.0f));
    });
    t->addComponent<MeshRenderer>(mesh, Material::make(vec4(1), 0, 0.1f));
}

// Collider and mesh share one size, so what is hit matches what is seen. No Rigidbody is added, so
// even the crate is fixed scenery.
void block(const char* name, vec3 pos, vec3 size, vec3 euler, vec4 color) {
    auto* o = GameObject::create(name);
    o->transform().setPosition(pos);
    o->transform().setEulerAngles(euler);
    o->addComponent<BoxCollider>()->size = size;
    o->addComponent<MeshRenderer>(meshes::box(size), Material::make(color, 0, 0.3f));
}

GameObject* playerCar() {
    CarBuildSheet sheet;
    sheet.name = "PlayerCar";
    // The valley floor is at most 0.2 * 6 = 1.2 m high, so a height of 1.5 m starts the car's
    // origin above it.
    GameObject* car = CarBuilder::build(sheet, {0, 1.5f, -60});
    car->setTag("Player");
    auto* body = car->transform().find("Body");
    // Size and lift come from the sheet the car was built from, so the visible body follows any
    // change to it.
    body->gameObject().addComponent<MeshRenderer>(meshes::roundedBox(sheet.bodySize, 0.25f),
                                                  Material::make(vec4(0.85f, 0.15f, 0.1f, 1), 0.4f, 0.7f));
    body->setLocalPosition({0, sheet.bodyLift, 0});
    for (auto* w : CarBuilder::controllerOf(car)->wheels()) {
        // The wheel model turns and spins; its child lays the cylinder on its side.
        auto* tyre = GameObject::create("Tyre", w->wheelModel.get());
        tyre->transform().setLocalEulerAngles({0, 0, 90});
        // The drawn tyre takes its radius from the wheel itself, so it meets the ground where the
        // wheel does.
        tyre->addComponent<MeshRenderer>(meshes::cylinder(w->radius, 0.28f), Material::make(vec4(0.08f, 0.08f, 0.08f, 1), 0, 0.2f));
    }
    return car;
}

// The name also serves as the visible label. The position is an offset from the anchor, so buttons
// anchored on the right need a negative x.
MobileButton* touchButton(const char* name, GameObject* parent, vec2 anchor, vec2 pos) {
    Image* img = ui::createImage(name, parent, anchor, pos, vec2(130), vec4(1, 1, 1, 0.35f));
    ui::createText("Label", &img->gameObject(), vec2(0.5f), vec2(0), vec2(130, 40), name, 22)->alignment =
        TextAnchor::MiddleCenter;
    return img->gameObject().addComponent<MobileButton>();
}

void touchControls() {
    Canvas* canvas = ui::createCanvas("DrivingCanvas");
    GameObject* root = &canvas->gameObject();
    auto* controls = root->addComponent<MobileControls>();
    // The two steering buttons sit under their own object, so they can be handled as one group;
    // the pedals hang directly on the canvas.
    GameObject* lr = ui::createObject("LeftRight", root, vec2(0, 0), vec2(0), vec2(400, 200));
    controls->leftRightGroup = lr;
    controls->left = touchButton("Left", lr, vec2(0, 0), vec2(90, 90));
    // Centres 150 apart with buttons 130 wide leave a gap of 20; the pedals and the handbrake
    // above the brake keep the same spacing.
    controls->right = touchButton("Right", lr, vec2(0, 0), vec2(240, 90));
    controls->gas = touchButton("Gas", root, vec2(1, 0), vec2(-90, 90));
    controls->brake = touchButton("Brake", root, vec2(1, 0), vec2(-240, 90));
    controls->handbrake = touchButton("Handbrake", root, vec2(1, 0), vec2(-240, 240));
}

} // namespace

void buildDrivingSampleScene() {
    auto* sun = GameObject::create("Sun");
    sun->transform().setEulerAngles({45, 30, 0});
    auto* light = sun->addComponent<Light>();
    light->type = LightType::Directional;
    light->shadows = true;

    ground();
    block("Wall", {14, 1.5f, 0}, {2, 3, 30}, vec3(0), vec4(0.7f, 0.7f, 0.68f, 1));
    // Ten metres tilted by 14 degrees rise about 2.4 m, so with the centre at 1.6 m the ends lie
    // near 0.4 and 2.8 m. It stands on x = 0, straight ahead of the car's start.
    block("Ramp", {0, 1.6f, -10}, {6, 0.4f, 10}, {-14, 0, 0}, vec4(0.3f, 0.35f, 0.8f, 1));
    block("Crate", {-6, 1.6f, 20}, {2, 2, 2}, {0, 20, 0}, vec4(0.7f, 0.5f, 0.25f, 1));

    GameObject* car = playerCar();
    // The manager wants the controller, not the car object, so it is looked up from the car just
    // built.
    GameObject::create("VehicleSceneManager")->addComponent<VehicleSceneManager>()->registerPlayerVehicle(CarBuilder::controllerOf(car));
    GameObject::create("DesktopInput")->addComponent<DesktopCarInput>();

    auto* camObj = GameObject::create("Main Camera");
    camObj->setTag("MainCamera");
    camObj->addComponent<Camera>()->fieldOfView = 60;
    camObj->addComponent<CarCamera>()->setTarget(car);

    touchControls();
}

void registerDrivingSampleScene(SceneManager& scenes) {
    scenes.registerScene("DrivingSample", [](SceneBuild&) { buildDrivingSampleScene(); });
}

} // namespace zd
