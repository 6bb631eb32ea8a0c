/*
 * Turns a base car's shape into the police car and registers its template. Each copy is assembled
 * as an ordinary car, then repainted and given a light bar, door panels, a siren and an AI
 * controller. Meshes and paint are built with the first copy and shared through PoliceModel, while
 * the lamp materials are made anew for each car because its flasher keeps changing them.
 */
#include "content/cars/PoliceTemplate.h"

#include "content/cars/CarAssembler.h"
#include "content/cars/CarLod.h"
#include "content/cars/LightBarFlasher.h"
#include "content/cars/MeshKit.h"
#include "garage/VehicleCustomizer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/AIController.h"

#include <memory>

namespace zd::content {

namespace {

// What all police cars share. Nothing in here may be changed for a single car.
struct PoliceModel {
    std::shared_ptr<CarModel> car;
    MeshPtr bar, lamp, doorPanel;
    MaterialPtr paint, white, barBase;
};

std::shared_ptr<PoliceModel> makePoliceModel(const CarShape& shape) {
    auto m = std::make_shared<PoliceModel>();
    // The car id is fixed, so the shape has to come from the Dodge; registerCarTemplates passes
    // that one.
    m->car = makeCarModel(shape, ZantorGames::Enums::Cars::Dodge);
    m->bar = meshes::box({1.1f, 0.08f, 0.3f});
    m->lamp = meshes::roundedBox({0.46f, 0.12f, 0.26f}, 0.04f, 2);
    m->doorPanel = meshes::box({0.02f, 0.34f, 1.7f});
    m->paint = Material::make({0.06f, 0.07f, 0.1f, 1}, 0.6f, 0.8f);
    m->white = Material::make({0.92f, 0.93f, 0.95f, 1}, 0.3f, 0.7f);
    m->barBase = Material::make({0.1f, 0.1f, 0.11f, 1}, 0.2f, 0.4f);
    return m;
}

MaterialPtr lampMaterial(vec4 color) {
    auto m = Material::make(color, 0, 0.9f);
    // A faint glow until the flasher's first update sets the real one.
    m->emissive = vec3(color) * 0.2f;
    return m;
}

} // namespace

CarShape policeShape(const CarShape& base) {
    CarShape s = base;
    s.name = "Police";
    // Drops the optional parts of the base car; the light bar is built in the template itself.
    s.extras = {};
    // A little less top speed than the fastest of the player's cars, more pull to catch up.
    s.maxSpeed = std::min(base.maxSpeed, 215.0f);
    s.engineTorque = base.engineTorque * 1.1f;
    return s;
}

void registerPoliceTemplate(ResourceStore& resources, const CarShape& base) {
    const CarShape shape = policeShape(base);
    auto model = std::make_shared<std::shared_ptr<PoliceModel>>();
    resources.registerTemplate("Vehicles/Police", [model, shape] {
        if (!*model) *model = makePoliceModel(shape);
        const PoliceModel& m = **model;
        GameObject* car = assembleCar(*m.car);
        car->setTag("Police");
        // The police keep their own colours, not the player's saved paint of the same car.
        if (auto* customizer = car->getComponent<ZantorGames::VehicleCustomizer>()) {
            customizer->isRemote = true;
            if (auto* body = customizer->bodyColorRenderer.get()) body->material = m.paint;
        }
        // The roof height is sampled at the middle of the cabin, while the bar stands 0.1 m
        // further forward. The 0.04 added below is half the bar's height, which puts its underside
        // at that roof height.
        const float roof = shape.cabinAt((shape.cabinFront() + shape.cabinBack()) * 0.5f);
        const float roofZ = (shape.cabinFront() + shape.cabinBack()) * 0.5f + 0.1f;
        auto* bar = GameObject::create("LightBar", car);
        bar->transform().setLocalPosition({0, roof + 0.04f, roofZ});
        auto* barRenderer = bar->addComponent<MeshRenderer>(m.bar, m.barBase);
        auto* flasher = bar->addComponent<LightBarFlasher>();
        flasher->red = lampMaterial({1, 0.1f, 0.08f, 1});
        flasher->blue = lampMaterial({0.15f, 0.3f, 1, 1});
        // Sets the cars' beats apart: an id of 10 leaves 3 and starts 0.21 s into the cycle. The
        // largest remainder, 6, gives 0.42 s, still within the flasher's default 0.5 s.
        flasher->phase = float(car->instanceId() % 7) * 0.07f;
        CarLod* lod = car->getComponent<CarLod>();
        if (lod) lod->keep.push_back(barRenderer);
        for (int i = 0; i < 2; ++i) {
            auto* lamp = GameObject::create(i == 0 ? "LampRed" : "LampBlue", bar);
            // Relative to the bar. The lamp is 0.12 m high, so at 0.09 its underside is 1 cm below
            // the bar's top and no gap shows.
            lamp->transform().setLocalPosition({i == 0 ? -0.28f : 0.28f, 0.09f, 0});
            auto* r = lamp->addComponent<MeshRenderer>(m.lamp, i == 0 ? flasher->red : flasher->blue);
            r->castShadows = false;
            if (lod) lod->keep.push_back(r);
        }
        for (float side : {-1.0f, 1.0f}) {
            auto* panel = GameObject::create("DoorPanel", car);
            // The panel is 2 cm thick and centred 5 mm outside the body's half width, so it stands
            // out by 15 mm and its inner face is sunk 5 mm into the side.
            panel->transform().setLocalPosition({side * (shape.width * 0.5f + 0.005f), shape.topAt(0) - 0.22f, -0.1f});
            panel->addComponent<MeshRenderer>(m.doorPanel, m.white);
        }
        auto* siren = car->addComponent<AudioSource>();
        // Looked up when a copy is made, not at registration, so the sound has to be in the store
        // by the time the first police car is created.
        siren->clip = Engine::current().resources().load<AudioClip>("Sounds/siren");
        siren->loop = true;
        siren->playOnAwake = true;
        siren->volume = 0.5f;
        siren->spatialBlend = 1;
        siren->minDistance = 12;
        siren->maxDistance = 250;
        auto* ai = car->addComponent<AIController>();
        ai->navigationMode = AIController::NavigationMode::ChaseTarget;
        // The chase mode is set, but the controller stays off until other code enables it.
        ai->setEnabled(false);
        // Has to follow the last child, or later ones would miss the layer.
        car->setLayerRecursively(Layers::Vcx);
        return car;
    });
}

} // namespace zd::content
