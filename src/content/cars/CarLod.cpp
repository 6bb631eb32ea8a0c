#include "content/cars/CarLod.h"

#include "content/cars/MeshKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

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

} // namespace

void CarLod::start() {
    // Decide at once, so a car that appears far away never draws its parts first.
    const float d2 = nearestCamera2(transform().position());
    if (d2 >= 0) setFar(d2 > farDistance * farDistance);
}

void CarLod::lateUpdate() {
    const float d2 = nearestCamera2(transform().position());
    if (d2 < 0) return;
    const float out = farDistance, in = farDistance - band;
    if (!_far && d2 > out * out) setFar(true);
    else if (_far && d2 < in * in) setFar(false);
}

bool CarLod::drawnAlways(const MeshRenderer* r) const {
    if (r == farRenderer.get()) return true;
    return std::any_of(keep.begin(), keep.end(), [r](const Ref<MeshRenderer>& k) { return k.get() == r; });
}

void CarLod::setFar(bool far) {
    _far = far;
    // Parts may have been swapped since the last switch (wheels), so they are gathered afresh.
    for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(true))
        if (!drawnAlways(r)) r->setEnabled(!far);
    if (MeshRenderer* f = farRenderer.get()) {
        if (MeshRenderer* b = body.get()) f->material = b->material;
        f->setEnabled(far);
    }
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
    auto wheel = meshes::cylinder(s.wheelRadius, 0.26f, 10);
    for (float side : {-1.0f, 1.0f})
        for (float z : {s.frontAxle(), s.rearAxle()})
            append(*m, *wheel, place({side * (s.width * 0.5f - s.wheelInset), 0, z}, {0, 0, 90}), vec4(0.06f, 0.06f, 0.07f, 1));
    m->markChanged();
    return m;
}

CarLod* addCarLod(GameObject& car, MeshPtr farMesh, MeshRenderer* body) {
    auto* far = GameObject::create("FarBody", &car);
    auto* renderer = far->addComponent<MeshRenderer>(std::move(farMesh), body ? body->material : nullptr);
    renderer->setEnabled(false);
    far->setLayer(car.layer());
    auto* lod = car.addComponent<CarLod>();
    lod->farRenderer = renderer;
    lod->body = body;
    return lod;
}

} // namespace zd::content
