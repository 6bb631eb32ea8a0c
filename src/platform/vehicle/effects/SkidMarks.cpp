/*
 * Lays dark quads into one mesh whose buffers are sized once in awake(). add() overwrites the four
 * vertices of the slot at _next and sets _dirty, and lateUpdate() passes the changes on through
 * markChanged() at most every 0.1 s. The index list is fixed from the start, so later work touches
 * vertex data only.
 */
#include "platform/vehicle/effects/SkidMarks.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"

#include <algorithm>

namespace zd {

namespace {

SkidMarks* gInstance = nullptr;

constexpr float kLift = 0.025f;          // m above the ground, clear of its triangles
constexpr float kUploadInterval = 0.1f;  // s: the marks trail a little, the mesh goes up less often

} // namespace

SkidMarks& SkidMarks::instance() {
    // awake() sets gInstance, so it must have run by the time addComponent() returns; the next
    // line dereferences it.
    if (!gInstance) GameObject::create("SkidMarks")->addComponent<SkidMarks>();
    return *gInstance;
}

void SkidMarks::awake() {
    gInstance = this;
    _mesh = std::make_shared<Mesh>();
    const size_t vertices = size_t(kCapacity) * 4;
    _mesh->positions.assign(vertices, vec3(0));
    _mesh->normals.assign(vertices, axis::up);
    _mesh->uvs.assign(vertices, vec2(0));
    _mesh->colors.assign(vertices, vec4(0));
    _mesh->indices.resize(size_t(kCapacity) * 6);
    for (int i = 0; i < kCapacity; ++i) {
        const uint32_t v = uint32_t(i) * 4;
        // Corners go from-left, from-right, to-left, to-right. For a strip along +Z on flat
        // ground, side is +X and both triangles wind to face up.
        const uint32_t quad[6] = {v, v + 2, v + 1, v + 1, v + 2, v + 3};
        std::copy(quad, quad + 6, _mesh->indices.begin() + i * 6);
    }
    auto material = Material::make({1, 1, 1, 1}, 0, 0.1f);
    material->transparent = true;
    auto* renderer = gameObject().addComponent<MeshRenderer>(_mesh, material);
    renderer->castShadows = false;
}

void SkidMarks::onDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

// At least 1, since add() takes a remainder by it; a scale of 0.5 gives 750.
int SkidMarks::length() const { return std::clamp(int(float(kCapacity) * QualitySettings::settings().skidMarkScale), 1, kCapacity); }

void SkidMarks::add(vec3 from, vec3 to, vec3 normal, float strength) {
    vec3 along = to - from;
    // Under 1 mm of travel there is no usable direction to normalise.
    if (glm::dot(along, along) < 1e-6f) return;
    const vec3 side = glm::normalize(glm::cross(normal, along)) * (kWidth * 0.5f);
    const vec3 lift = normal * kLift;
    auto& p = _mesh->positions;
    if (_count == 0) std::fill(p.begin(), p.end(), from + lift); // unused strips sit on the first, out of the bounds' way
    const int ring = length();
    // The quality may have dropped since the last mark: slot 1200 in a ring of 750 restarts at 0.
    if (_next >= ring) _next = 0;
    const size_t v = size_t(_next) * 4;
    p[v] = from - side + lift;
    p[v + 1] = from + side + lift;
    p[v + 2] = to - side + lift;
    p[v + 3] = to + side + lift;
    const vec4 dark(0.04f, 0.04f, 0.04f, 0.25f + 0.45f * std::clamp(strength, 0.0f, 1.0f));
    for (size_t k = 0; k < 4; ++k) {
        _mesh->normals[v + k] = normal;
        _mesh->colors[v + k] = dark;
    }
    _next = (_next + 1) % ring;
    _count = std::min(_count + 1, ring);
    _dirty = true;
}

void SkidMarks::lateUpdate() {
    _sinceUpload += Time::deltaTime();
    if (!_dirty || _sinceUpload < kUploadInterval) return;
    // Strips beyond the current trail length (the quality went down) are folded away.
    const int ring = length();
    for (size_t i = size_t(ring) * 4; i < _mesh->colors.size(); ++i) _mesh->colors[i].a = 0;
    _mesh->markChanged();
    _dirty = false;
    _sinceUpload = 0;
}

} // namespace zd
