/*
 * Builds a complete car object from a shape description. makeCarModel prepares the meshes, and
 * assembleCar hangs them on a tree of objects with physics, lights, hit zones, wheels and
 * customisers. Each part is placed from the shape's measures in the car's own space, where +z is
 * the front and +x the right side. The order in assembleCar matters: the controller comes before
 * the customisers, and the layer is set after the children exist.
 */
#include "content/cars/CarAssembler.h"

#include "arena/ArenaPlayerScript.h"
#include "content/cars/CarLod.h"
#include "content/cars/MeshKit.h"
#include "content/cars/WheelParts.h"
#include "garage/AbsorberPositioning.h"
#include "garage/SuspensionScript.h"
#include "garage/VehicleCustomizer.h"
#include "garage/VehicleScript.h"
#include "garage/VehicleWheelsCustomizer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"
#include "platform/vehicle/effects/CarEffects.h"
#include "platform/vehicle/effects/CarSounds.h"

namespace zd::content {

namespace {

using ZantorGames::VehicleWheelsCustomizer;

MeshPtr coilSpring() {
    // A helix along +z, 0.4953054 m long, as the absorber's spring model expects.
    auto m = emptyMesh();
    const int turns = 7, perTurn = 10;
    const float len = ZantorGames::SuspensionScript::springModelLength, r = 0.05f;
    // Seven turns of ten straight beams make 70 pieces, each about 7 mm further along z. A beam
    // ends at the point where the next one starts, so the coil has no gaps. The radial direction
    // passed along keeps the square section turned with the coil.
    for (int i = 0; i < turns * perTurn; ++i) {
        float a0 = glm::two_pi<float>() * float(i) / perTurn, a1 = glm::two_pi<float>() * float(i + 1) / perTurn;
        vec3 p0(r * std::cos(a0), r * std::sin(a0), len * float(i) / (turns * perTurn));
        vec3 p1(r * std::cos(a1), r * std::sin(a1), len * float(i + 1) / (turns * perTurn));
        append(*m, *beam(p0, p1, 0.012f, 0.012f, glm::normalize(vec3(p0.x, p0.y, 0))), mat4(1));
    }
    m->markChanged();
    return m;
}

MeshPtr alongZ(float radius, float length, float offset) {
    auto m = emptyMesh();
    // The cylinder is turned onto the z axis and its centre put half a length past the offset:
    // with length 0.22 and offset 0 the centre is at 0.11, and the rod runs from 0 to 0.22.
    append(*m, *meshes::cylinder(radius, length, 12), place({0, 0, offset + length * 0.5f}, {90, 0, 0}));
    m->markChanged();
    return m;
}

GameObject* child(const std::string& name, GameObject* parent, vec3 localPos = vec3(0)) {
    auto* o = GameObject::create(name, parent);
    o->transform().setLocalPosition(localPos);
    return o;
}

MeshRenderer* drawn(GameObject* o, MeshPtr mesh, MaterialPtr mat) {
    auto* r = o->addComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return r;
}

MaterialPtr emissive(vec4 color, vec3 glow) {
    auto m = Material::make(color, 0, 0.9f);
    m->emissive = glow;
    return m;
}

// Splits the car's length into three trigger boxes of equal size that meet without gaps. The
// object names carry meaning: CollisionPointsDetection passes the name of its own object to the AI
// controller.
void addHitZones(GameObject* car, const CarShape& s) {
    // The zones start above the wheel mounts: a wheel's ground ray must never find its own car's trigger.
    const float third = s.length / 3;
    // A sill below zero counts as 0, so the zones start at least 0.02 above the mounts, which sit
    // at height 0; a sill of 0.1 gives 0.12.
    const float low = std::max(s.sill, 0.0f) + 0.02f;
    const float height = s.cabinAt(0) - low;
    const char* names[3] = {"Front", "Middle", "Back"};
    for (int i = 0; i < 3; ++i) {
        // Counts from the nose backwards: a 4.5 m car has thirds of 1.5 m, with centres at z 1.5,
        // 0 and -1.5.
        auto* zone = child(names[i], car, {0, low + height * 0.5f, s.length * 0.5f - third * (float(i) + 0.5f)});
        auto* box = zone->addComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {s.width, height, third};
    }
}

struct WheelSlot {
    const char* name;
    float side;  ///< +1 right, -1 left
    bool front;
};
// The position in this table is the wheel's index in the customiser's arrays, so a new order here
// would also move the parts between their slots.
constexpr WheelSlot kWheels[4] = {{"FrontRight", 1, true}, {"RearRight", 1, false}, {"FrontLeft", -1, true}, {"RearLeft", -1, false}};

// Builds one corner of the car in three branches: the mount with collider, smoke and caliper, the
// root that takes the visible wheel, and the suspension. Mount and root start at the same point
// but are separate children of the car.
void addWheel(GameObject* car, const CarModel& model, int i, VehicleWheelsCustomizer& wheels) {
    const CarShape& s = model.shape;
    const WheelSlot& slot = kWheels[i];
    // The inset is taken off half the width: 1.8 wide with an inset of 0.1 puts the wheels at x
    // 0.8 and -0.8.
    const float x = slot.side * (s.width * 0.5f - s.wheelInset);
    const float z = slot.front ? s.frontAxle() : s.rearAxle();
    const std::string name = slot.name;

    auto* mount = child(name + "Collider", car, {x, 0, z});
    auto* collider = mount->addComponent<WheelCollider>();
    collider->radius = s.wheelRadius;
    // The rear value is a factor on the common grip, so grip 1.2 with a rear factor of 0.5 gives
    // 0.6.
    collider->grip = slot.front ? s.grip : s.grip * s.rearGrip;
    collider->axle = slot.front ? Axle::Front : Axle::Rear;
    // The smoke sits one wheel radius below the centre, where the tyre meets the ground, and
    // starts switched off.
    auto* smoke = child("TyreSmoke", mount, {0, -s.wheelRadius, 0});
    auto* ps = smoke->addComponent<ParticleSystem>(ParticlePreset::Smoke);
    ps->emitting = false;
    ps->playOnEnable = false;
    collider->smokeEffects.push_back(smoke);

    // Root (wheel size) > holder (model scale) > disk and tyre, built by the wheels customiser.
    auto* root = child(name, car, {x, 0, z});
    auto* holder = child(name + "Holder", root);
    collider->wheelModel = root;

    // The caliper rides on a pivot at the wheel centre; its offset here is relative to that centre.
    const float inward = -slot.side * 0.06f;
    const vec3 caliperOffset(inward, 0.13f, slot.front ? -0.1f : 0.1f);
    auto* caliper = child("Caliper" + name, mount, caliperOffset);
    auto* caliperRenderer = drawn(caliper, model.caliper, Material::make({0.8f, 0.1f, 0.1f, 1}, 0.2f, 0.6f));
    auto* follow = caliper->addComponent<ZantorGames::AbsorberPositioning>();
    follow->wheelCollider = collider;
    // The disc is a child of the caliper, so the caliper's offset is subtracted to bring it back
    // to the wheel centre. On the right side it ends up at x -0.018 from the mount, with y and z
    // at 0.
    auto* brake = child("BrakeDisc" + name, caliper, vec3(inward * 0.3f, 0, 0) - caliperOffset);
    drawn(brake, model.brakeDisc, Material::make({0.62f, 0.62f, 0.64f, 1}, 0.9f, 0.55f));

    auto* suspension = child("Suspension" + name, car, {x - slot.side * 0.22f, 0, z});
    auto* script = suspension->addComponent<ZantorGames::SuspensionScript>();
    auto* up = child("AbsorberUp", suspension, {0, 0.42f, 0});
    // The lower absorber also hangs on the caliper and has the same offset removed, while the
    // upper one belongs to the suspension object on the car. The two ends therefore have different
    // parents.
    auto* down = child("AbsorberDown", caliper, vec3(-slot.side * 0.16f, 0, 0) - caliperOffset);
    auto* spring = child("Spring", up, {0, 0, 0.05f});
    auto metal = Material::make({0.25f, 0.25f, 0.27f, 1}, 0.8f, 0.5f);
    drawn(up, model.absorberUp, metal);
    drawn(down, model.absorberDown, metal);
    drawn(spring, model.spring, Material::make({0.9f, 0.75f, 0.1f, 1}, 0.5f, 0.6f));
    script->AbsorberUp = up;
    script->AbsorberDown = down;
    script->Spring = spring;

    wheels.wheelParents[i] = holder;
    wheels.wheelBrakes[i] = brake;
    wheels.wheelColliders[i] = collider;
    // Calipers are appended and not indexed, so their order matches the other arrays only because
    // the wheels are added from 0 to 3.
    wheels.wheelCaliper.push_back(caliperRenderer);
}

void tuneController(CarController& c, const CarShape& s) {
    c.engineTorque = s.engineTorque;
    c.maxspeed = s.maxSpeed;
    c.brakeTorque = s.brakeTorque;
    c.finalRatio = s.finalRatio;
    c.handbrakeTorque = s.brakeTorque * 2;
    // Only the exact texts "AWD" and "FWD" select those drives; any other value, an empty one
    // included, gives rear-wheel drive.
    c.wheelType = s.drive == "AWD" ? WheelType::AWD : s.drive == "FWD" ? WheelType::FWD : WheelType::RWD;
    c.maxEngineRPM = s.maxRPM;
    c.gearRatios = s.gears;
    c.totalGears = int(s.gears.size());
    // A shape without a torque curve leaves the controller's own curve in place.
    if (!s.torqueCurve.empty()) {
        c.torqueCurve.clear();
        for (vec2 p : s.torqueCurve) c.torqueCurve.emplace_back(p.x, p.y);
    }
    c.steerAngle = s.steerAngle;
    c.antiRollFrontHorizontal = s.antiRoll;
    c.antiRollRearHorizontal = s.antiRoll * 0.75f;
}

} // namespace

// One model can serve several cars: assembleCar takes it as const and creates the objects and
// their materials itself. Single caliper, disc, absorber and spring meshes are used for all four
// wheels.
std::shared_ptr<CarModel> makeCarModel(const CarShape& shape, ZantorGames::Enums::Cars car) {
    auto m = std::make_shared<CarModel>();
    m->shape = shape;
    m->car = car;
    m->body = buildCarBody(shape);
    m->brakeDisc = buildBrakeDiscMesh();
    m->caliper = buildCaliperMesh();
    m->absorberUp = alongZ(0.02f, 0.22f, 0);
    m->absorberDown = alongZ(0.03f, 0.16f, 0);
    m->spring = coilSpring();
    m->far = buildCarFarMesh(shape);
    m->middleWheels = buildCarMiddleWheels(shape);
    return m;
}

GameObject* assembleCar(const CarModel& model) {
    const CarShape& s = model.shape;
    auto* car = GameObject::create(s.name);
    auto* rb = car->addComponent<Rigidbody>();
    rb->setMass(s.mass);
    rb->setCenterOfMass({0, s.centerOfMassY, 0});
    rb->setAngularDrag(0.05f);
    // The controller wakes before the customisers, so its wheel list is there when they apply cambers.
    tuneController(*car->addComponent<CarController>(), s);

    auto* body = child("Body", car);
    auto* bodyRenderer = drawn(body, model.body.paint, Material::make({0.5f, 0.5f, 0.5f, 1}, 0.6f, 0.8f));
    auto* hull = body->addComponent<BoxCollider>();
    // The hull box stays clear of the tyres' ground rays and a little short of the bumpers.
    const float hullTop = s.topAt(0), hullBottom = std::max(s.sill, 0.0f) + 0.02f;
    hull->size = {s.width, hullTop - hullBottom, s.length * 0.96f};
    hull->center = {0, (hullTop + hullBottom) * 0.5f, 0};
    auto* cabinBox = body->addComponent<BoxCollider>();
    // The roof height is sampled halfway along the cabin. The cabin box stands on the hull's top,
    // so the two boxes meet without overlapping.
    const float roof = s.cabinAt((s.cabinFront() + s.cabinBack()) * 0.5f);
    cabinBox->size = {s.cabinWidth, roof - hullTop, s.cabinFront() - s.cabinBack()};
    cabinBox->center = {0, (roof + hullTop) * 0.5f, (s.cabinFront() + s.cabinBack()) * 0.5f};
    auto* glass = child("Glass", car);
    auto* glassRenderer = drawn(glass, model.body.glass, Material::glass({0.1f, 0.12f, 0.15f, 0.6f}));
    glassRenderer->castShadows = false;
    drawn(child("Trim", car), model.body.trim, Material::make({0.06f, 0.06f, 0.07f, 1}, 0.1f, 0.35f));
    drawn(child("Chrome", car), model.body.chrome, Material::make({0.8f, 0.8f, 0.82f, 1}, 0.9f, 0.85f));
    drawn(child("HeadLamps", car), model.body.headLamps, emissive({1, 1, 0.95f, 1}, vec3(s.lightColor) * 0.8f));
    drawn(child("TailLamps", car), model.body.tailLamps, emissive({0.7f, 0.02f, 0.02f, 1}, {0.6f, 0.02f, 0.02f}));
    for (float side : {-1.0f, 1.0f}) {
        auto* lamp = child(side < 0 ? "HeadLightLeft" : "HeadLightRight", car, {side * (s.width * 0.5f - 0.25f), s.topAt(s.length * 0.5f) - 0.1f, s.length * 0.5f});
        lamp->transform().setLocalEulerAngles({6, 0, 0});
        auto* light = lamp->addComponent<Light>();
        light->type = LightType::Spot;
        light->color = vec3(s.lightColor);
        light->intensity = 2;
        light->range = 40;
        light->spotAngle = 50;
        // The lamps exist from the start but stay dark until something enables them.
        light->setEnabled(false);
    }
    addHitZones(car, s);

    auto* wheels = car->addComponent<ZantorGames::VehicleWheelsCustomizer>();
    wheels->carName = model.car;
    // The customiser is created before this loop because addWheel fills its arrays, one index per
    // wheel.
    for (int i = 0; i < 4; ++i) addWheel(car, model, i, *wheels);
    auto* customizer = car->addComponent<ZantorGames::VehicleCustomizer>();
    customizer->bodyColorRenderer = bodyRenderer;
    customizer->windowGlassRenderer = glassRenderer;

    auto* script = car->addComponent<ZantorGames::VehicleScript>();
    script->bottom = child("bottom", car, {0, s.groundY(), 0});
    // The walk point lies on the left, 0.8 outside the body and 0.5 behind the cabin's front edge;
    // a car 1.8 wide has it at x -1.7.
    script->walk = child("walk", car, {-(s.width * 0.5f + 0.8f), s.groundY(), s.cabinFront() - 0.5f});

    car->addComponent<CarSounds>();
    car->addComponent<CarEffects>();
    // Asleep until an arena role wakes it; other sessions take it off.
    car->addComponent<ZantorGames::ArenaPlayerScript>()->setEnabled(false);
    addCarLod(*car, model.far, model.middleWheels, bodyRenderer);
    // Applied last so that it reaches the whole tree built above; a child added later would need
    // its layer set separately.
    car->setLayerRecursively(Layers::Vcx);
    return car;
}

} // namespace zd::content
