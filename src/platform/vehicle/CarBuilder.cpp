/*
 * Assembles a car as an object tree: a root with the rigid body and controller, a child for the
 * body box, and for each wheel a collider mount plus a separate model object. The root stays
 * inactive until the last step because the controller looks for its body and wheels when it wakes.
 */
#include "platform/vehicle/CarBuilder.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"

namespace zd {

GameObject* CarBuilder::build(const CarBuildSheet& sheet, vec3 position, quat rotation) {
    // Everything is wired while inactive, so the controller wakes up with its wheels in place.
    auto* car = GameObject::create(sheet.name);
    car->setActive(false);
    car->setLayer(sheet.layer);
    car->transform().setPositionAndRotation(position, rotation);
    auto* body = GameObject::create("Body", car);
    body->setLayer(sheet.layer);
    auto* box = body->addComponent<BoxCollider>();
    box->size = sheet.bodySize;
    box->center = {0, sheet.bodyLift, 0};
    auto* rb = car->addComponent<Rigidbody>();
    rb->setMass(sheet.mass);
    rb->setCenterOfMass(sheet.centerOfMass);
    rb->setAngularDrag(0.05f);
    const char* names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    for (int i = 0; i < 4; ++i) {
        // An even index is left and an odd one right, the first two are front: with the defaults,
        // wheel 0 sits at x -0.8, z 1.35.
        float x = (i % 2 == 0 ? -0.5f : 0.5f) * sheet.track;
        float z = (i < 2 ? 0.5f : -0.5f) * sheet.wheelbase;
        auto* mount = GameObject::create(std::string(names[i]) + "Collider", car);
        mount->transform().setLocalPosition({x, 0, z});
        auto* w = mount->addComponent<WheelCollider>();
        w->radius = sheet.wheelRadius;
        w->suspensionDistance = sheet.suspensionDistance;
        w->spring = sheet.spring;
        w->damper = sheet.damper;
        w->axle = i < 2 ? Axle::Front : Axle::Rear;
        // The model hangs under the car, not under the mount, so it can move without shifting the
        // point the wheel is cast from.
        auto* model = GameObject::create(names[i], car);
        w->wheelModel = model;
    }
    car->addComponent<CarController>();
    // Must come last: the controller's awake takes the rigid body set up above, and would add an
    // 1800 kg one if it found none.
    car->setActive(true);
    return car;
}

CarController* CarBuilder::controllerOf(GameObject* car) { return car ? car->getComponent<CarController>() : nullptr; }

} // namespace zd
