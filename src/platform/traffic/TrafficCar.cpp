/*
 * Builds pooled traffic cars and moves each between two states: kinematic, with its position
 * written from outside, and knocked, left to the physics. create() parks a new car far below the
 * road, placeAt() puts it into a lane, and knock() releases it until the next placeAt(). Those
 * calls keep the knocked flag and the body's kinematic setting in step. The looks are child
 * renderers that are switched on and off rather than rebuilt.
 */
#include "platform/traffic/TrafficCar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace zd {

TrafficVehicleKind TrafficVehicleKind::plain(std::string name, vec3 size, float minKmh, float maxKmh) {
    TrafficVehicleKind k;
    k.name = std::move(name);
    k.size = size;
    k.minKmh = minKmh;
    k.maxKmh = maxKmh;
    // Near and far share one box. It is centred on its origin, so create() has to lift it by half
    // its height.
    k.nearMesh = meshes::box(size);
    k.farMesh = k.nearMesh;
    k.paints = {Material::make(vec4(0.8f, 0.8f, 0.82f, 1)), Material::make(vec4(0.2f, 0.3f, 0.6f, 1))};
    return k;
}

namespace {
constexpr float kGroundClearance = 0.25f; ///< m
MeshRenderer* model(const char* name, GameObject* parent, const MeshPtr& mesh, const MaterialPtr& look, vec3 at) {
    auto* o = GameObject::create(name, parent);
    o->transform().setLocalPosition(at);
    return o->addComponent<MeshRenderer>(mesh, look);
}
} // namespace

TrafficCar* TrafficCar::create(const TrafficVehicleKind& kind, GameObject* parent, const MeshPtr& indicatorMesh,
                               const MaterialPtr& indicatorLook, const MaterialPtr& lightLook,
                               const MaterialPtr& tailLook) {
    auto* o = GameObject::create("TrafficCar_" + kind.name, parent);
    o->setLayer(Layers::Car);
    // At y = -40 the car is under the -10 mark below which the flow ignores it when looking for
    // free spots and tries to place it on each step.
    o->transform().setPosition({0, -40, 0});
    // The box stops short of the road: touching it would keep a contact pair alive for every car.
    auto* collider = o->addComponent<BoxCollider>();
    // A 1.5 m high car gets a 1.25 m box centred at 0.875 m, so it spans 0.25 m to 1.5 m above the
    // road.
    collider->size = {kind.size.x, kind.size.y - kGroundClearance, kind.size.z};
    collider->center = {0, kGroundClearance + collider->size.y / 2, 0};
    auto* body = o->addComponent<Rigidbody>();
    body->setMass(kind.mass);
    body->setKinematic(true);
    auto* car = o->addComponent<TrafficCar>();
    // Only the address is kept, so the kind must outlive the car and must not move in memory.
    car->kind = &kind;
    car->body = body;
    const MaterialPtr paint = kind.paints.empty() ? Material::make(vec4(0.7f)) : kind.paints.front();
    // Box meshes are centred; built models stand on their origin.
    const vec3 lift = kind.nearMesh && kind.nearMesh->bounds().min.y < -0.01f ? vec3(0, kind.size.y / 2, 0) : vec3(0);
    // A centred box 1.5 m high reaches down to -0.75 and is lifted by 0.75 m to stand on the road.
    car->nearModel = model("Near", o, kind.nearMesh, paint, lift);
    car->farModel = model("Far", o, kind.farMesh ? kind.farMesh : kind.nearMesh, paint, lift);
    car->farModel->castShadows = false;
    car->farModel->setEnabled(false);
    if (kind.lightsMesh) {
        car->lights = model("Lamps", o, kind.lightsMesh, lightLook, vec3(0));
        car->lights->castShadows = false;
    }
    if (kind.tailMesh) {
        car->tailLights = model("TailLamps", o, kind.tailMesh, tailLook, vec3(0));
        car->tailLights->castShadows = false;
    }
    // Indicators sit at the front corners, at 45 % of the height: (±0.95, 0.675, 2.25) for a 1.9 x
    // 1.5 x 4.5 m car.
    const float x = kind.size.x / 2, y = kind.size.y * 0.45f, z = kind.size.z / 2;
    for (int i = 0; i < 2; ++i) {
        const float sx = i == 0 ? -x : x;
        auto* blink = model(i == 0 ? "IndicatorLeft" : "IndicatorRight", o, indicatorMesh, indicatorLook, {sx, y, z});
        blink->castShadows = false;
        blink->setEnabled(false);
        car->indicators[i] = blink;
    }
    return car;
}

void TrafficCar::placeAt(int newSide, int newLane, float x, float z, float cruiseSpeed, const MaterialPtr& paint) {
    side = newSide;
    // Equal lanes together with changeT = 1 mean that no lane change is pending; otherwise the
    // flow would carry on the move from the car's previous place.
    lane = targetLane = newLane;
    cruise = speed = cruiseSpeed;
    fromX = toX = x;
    changeT = 1;
    setIndicator(0, false);
    indicatorLeft = 0;
    nearMissCounted = false;
    lastDzKnown = false;
    const quat facing = side > 0 ? kIdentity : glm::angleAxis(glm::pi<float>(), axis::up);
    if (knocked) {
        knocked = false;
        body->setKinematic(true);
    }
    body->setVelocity(vec3(0));
    body->setAngularVelocity(vec3(0));
    transform().setPosition({x, 0, z});
    transform().setRotation(facing);
    body->setPose({x, 0, z}, facing);
    // A null paint leaves the car in its present one.
    if (paint && nearModel->material != paint) nearModel->material = farModel->material = paint;
}

void TrafficCar::knock(vec3 push) {
    // The player handler reports a lasting contact again and again; without this return each
    // report would reset the velocity of the loose car.
    if (knocked) return;
    knocked = true;
    setIndicator(0, false);
    body->setKinematic(false);
    // The lane speed is kept under the push: at 25 m/s, a push of 3 m/s from behind sends the car
    // off at 28 m/s.
    body->setVelocity(transform().forward() * speed + push);
    body->wakeUp();
}

void TrafficCar::setDetail(bool near) {
    if (nearModel->enabled() != near) nearModel->setEnabled(near);
    // Equal flags mean both models are on or both off as wanted, so the far one is flipped to keep
    // exactly one showing.
    if (farModel->enabled() == near) farModel->setEnabled(!near);
}

void TrafficCar::setIndicator(int direction, bool lit) {
    indicator = direction;
    // Directions are the car's own: a move to a higher lane is to its right on either side.
    for (int i = 0; i < 2; ++i) {
        const bool on = lit && ((direction < 0 && i == 0) || (direction > 0 && i == 1));
        if (indicators[i] && indicators[i]->enabled() != on) indicators[i]->setEnabled(on);
    }
}

} // namespace zd
