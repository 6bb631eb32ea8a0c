#include "content/cars/CarLod.h"

#include "content/cars/MeshKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zd::content {

namespace {

/// Squared distance to the nearest camera that draws (an intro camera may be the one that shows the car); <0 with none.
float nearestCamera2(vec3 at) {
    float best = -1;
    for (Camera* cam : Camera::allCameras()) {
        if (!cam->isActiveAndEnabled()) continue;
        const vec3 d = cam->transform().position() - at;
        const float d2 = glm::dot(d, d);
        if (best < 0 || d2 < best) best = d2;
    }
    return best;
}

/// Parts too small to see beyond the middle distance, and the wheels the low cylinders stand in for.
bool smallPart(const std::string& name) {
    for (const char* prefix : {"Spring", "Absorber", "Caliper", "BrakeDisc", "Chrome", "Disk_", "Tyre_"})
        if (name.starts_with(prefix)) return true;
    return false;
}

} // namespace

CarLod::Level CarLod::levelAt(float distance) const {
    // Stepping down a level at a threshold, back up only once inside it by the band.
    const float mid = _level == Level::Near ? middleDistance : middleDistance - band;
    const float far = _level == Level::Far ? farDistance - band : farDistance;
    if (distance > far) return Level::Far;
    if (distance > mid) return Level::Middle;
    return Level::Near;
}

void CarLod::start() {
    // Decide at once, so a car that appears far away never draws its parts first.
    const float d2 = nearestCamera2(transform().position());
    if (d2 >= 0) setLevel(levelAt(std::sqrt(d2)));
}

void CarLod::lateUpdate() {
    // The wheels are fitted a few frames after the car appears: the level is applied to them too.
    const bool settling = _frames < 60 && ++_frames % 15 == 0;
    const float d2 = nearestCamera2(transform().position());
    if (d2 < 0) return;
    const Level wanted = levelAt(std::sqrt(d2));
    if (wanted != _level || settling) setLevel(wanted);
}

bool CarLod::drawnAlways(const MeshRenderer* r) const {
    if (r == farRenderer.get() || r == middleWheels.get()) return true;
    return std::any_of(keep.begin(), keep.end(), [r](const Ref<MeshRenderer>& k) { return k.get() == r; });
}

void CarLod::setLevel(Level level) {
    _level = level;
    // Parts may have been swapped since the last switch (wheels), so they are gathered afresh,
    // into a list kept between switches: a chase of many cars switches often.
    _parts.clear();
    gameObject().visit([this](const GameObject& o) {
        for (auto& c : o.components())
            if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) _parts.push_back(r);
        return true;
    });
    for (MeshRenderer* r : _parts) {
        if (drawnAlways(r)) continue;
        const bool small = smallPart(r->gameObject().name());
        r->setEnabled(level == Level::Near || (level == Level::Middle && !small));
    }
    MeshRenderer* b = body.get();
    if (MeshRenderer* f = farRenderer.get()) {
        if (b) f->material = b->material;
        f->setEnabled(level == Level::Far);
    }
    if (MeshRenderer* w = middleWheels.get()) {
        if (b) w->material = b->material;
        w->setEnabled(level == Level::Middle);
    }
}

namespace {

void appendWheels(Mesh& m, const CarShape& s) {
    auto wheel = meshes::cylinder(s.wheelRadius, 0.26f, 10);
    for (float side : {-1.0f, 1.0f})
        for (float z : {s.frontAxle(), s.rearAxle()})
            append(m, *wheel, place({side * (s.width * 0.5f - s.wheelInset), 0, z}, {0, 0, 90}), vec4(0.06f, 0.06f, 0.07f, 1));
}

} // namespace

MeshPtr buildCarMiddleWheels(const CarShape& s) {
    auto m = emptyMesh();
    appendWheels(*m, s);
    m->markChanged();
    return m;
}

MeshPtr buildCarFarMesh(const CarShape& s) {
    auto m = emptyMesh();
    const float bottom = std::max(s.sill, -s.wheelRadius * 0.5f) + 0.05f, top = s.topAt(0);
    append(*m, *meshes::box({s.width, top - bottom, s.length * 0.97f}), place({0, (top + bottom) * 0.5f, 0}));
    const float roof = s.cabinAt((s.cabinFront() + s.cabinBack()) * 0.5f);
    const float cabinLength = s.cabinFront() - s.cabinBack();
    if (cabinLength > 0 && roof > top)
        append(*m, *meshes::box({s.cabinWidth * (1 - s.tumblehome * 0.5f), roof - top, cabinLength * 0.9f}),
               place({0, (roof + top) * 0.5f, (s.cabinFront() + s.cabinBack()) * 0.5f}), vec4(0.12f, 0.13f, 0.15f, 1));
    appendWheels(*m, s);
    m->markChanged();
    return m;
}

CarLod* addCarLod(GameObject& car, MeshPtr farMesh, MeshPtr middleWheels, MeshRenderer* body) {
    auto lowPart = [&](const char* name, MeshPtr mesh) {
        auto* o = GameObject::create(name, &car);
        auto* r = o->addComponent<MeshRenderer>(std::move(mesh), body ? body->material : nullptr);
        r->setEnabled(false);
        return r;
    };
    auto* lod = car.addComponent<CarLod>();
    lod->farRenderer = lowPart("FarBody", std::move(farMesh));
    lod->middleWheels = lowPart("MiddleWheels", std::move(middleWheels));
    lod->body = body;
    return lod;
}

} // namespace zd::content
