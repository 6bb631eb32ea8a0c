/*
 * Gathers the scene into one FrameData, ready to draw. Renderers become a list of world-space
 * items, which each camera and the sun's shadow box then cull and group by mesh and material.
 * Grouping takes two passes: addToBatches notes who belongs where, and placeInstances packs the
 * matrices so each batch is one run of a shared array. Views must be built before the sun, lights
 * and particles, which use the first one. The frame is reused, so the returned reference shows new
 * contents after the next build.
 */
#include "platform/render/FrameBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/SmallSort.h"
#include "platform/render/Camera.h"
#include "platform/render/ComponentList.h"
#include "platform/render/InstancedMesh.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace zd {
namespace {

// Items and batching refer to this by address, so it must outlive the frame; objects without a
// material share it.
const Material kDefaultMaterial{};

// Scales a bounding radius by the longest axis, so a scale of (1, 3, 2) gives 3 and the sphere
// still covers the mesh.
float maxScale(const mat4& m) {
    return std::sqrt(std::max({glm::dot(vec3(m[0]), vec3(m[0])), glm::dot(vec3(m[1]), vec3(m[1])),
                               glm::dot(vec3(m[2]), vec3(m[2]))}));
}

// Planes of the view frustum from a view-projection matrix (Gribb/Hartmann).
struct Frustum {
    vec4 planes[6];
    explicit Frustum(const mat4& m) {
        mat4 t = glm::transpose(m);
        // After the transpose, t[i] is row i of the matrix. A point is right of the left plane
        // when x >= -w, which is row 3 plus row 0; the others follow the same way.
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // Unit normals make the plane test a distance in world units, comparable with a radius.
        for (vec4& p : planes) p /= glm::length(vec3(p));
    }
    // A sphere 2 units outside a plane stays with radius 3 and goes with radius 1. One near a
    // corner may pass without being seen, which only costs drawing.
    bool sphereVisible(vec3 c, float r) const {
        for (const vec4& p : planes)
            if (glm::dot(vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

} // namespace

const FrameData& FrameBuilder::build() {
    const QualityLevel& q = QualitySettings::settings();
    _frame.renderScale = q.renderScale;
    _frame.visibleObjects = 0;
    collectItems();

    // Sorts a copy, because Camera::main() falls back on the order of the shared list. The stable
    // sort keeps cameras of equal depth in that order.
    _cameras = Camera::allCameras();
    stableSortSmall(_cameras, [](Camera* a, Camera* b) { return a->depth < b->depth; });
    _frame.views.resize(_cameras.size());
    for (size_t i = 0; i < _cameras.size(); ++i) {
        _frame.views[i].camera = _cameras[i];
        buildView(_frame.views[i], q);
    }
    buildSun(q);
    buildLights();
    buildParticles();
    OverlayRegistry::build(_frame.overlay, Screen::size());
    return _frame;
}

void FrameBuilder::collectItems() {
    // Groupings keep pointers into this list, so it must not change between here and the last
    // placeInstances of the frame.
    _items.clear();
    for (MeshRenderer* r : ComponentList<MeshRenderer>::items()) {
        if (!r->mesh || r->mesh->positions.empty()) continue;
        mat4 m = r->transform().localToWorldMatrix();
        vec3 c = vec3(m * vec4(r->mesh->bounds().center(), 1));
        _items.push_back({r->mesh.get(), r->material ? r->material.get() : &kDefaultMaterial, m, c,
                          r->mesh->boundingRadius() * maxScale(m), r->castShadows});
    }
    for (InstancedMesh* im : ComponentList<InstancedMesh>::items()) {
        if (!im->mesh || im->mesh->positions.empty()) continue;
        mat4 base = im->transform().localToWorldMatrix();
        const Material* mat = im->material ? im->material.get() : &kDefaultMaterial;
        for (const mat4& local : im->instances) {
            mat4 m = base * local;
            vec3 c = vec3(m * vec4(im->mesh->bounds().center(), 1));
            _items.push_back({im->mesh.get(), mat, m, c, im->mesh->boundingRadius() * maxScale(m), im->castShadows});
        }
    }
}

DrawBatch& FrameBuilder::addToBatches(std::vector<DrawBatch>& batches, Grouping& grouping, const Item& item) {
    // The index hands back next only for a new key. Batch numbers are positions in the vector, so
    // the two must be emptied together.
    const int next = int(batches.size());
    const int batch = grouping.index.findOrAdd(item.mesh, item.material->hash(), next);
    if (batch == next) batches.push_back({item.mesh, *item.material, {}, 0});
    grouping.members.emplace_back(batch, &item);
    return batches[size_t(batch)];
}

void FrameBuilder::placeInstances(std::vector<DrawBatch>& batches, const Grouping& grouping,
                                  std::vector<mat4>& instances, size_t offset) {
    // Counts members per batch, turns the counts into start positions, then fills. Batches of 2
    // and 3 members at offset 0 start at 0 and 2.
    _cursor.assign(batches.size(), 0);
    for (const auto& [batch, item] : grouping.members) ++_cursor[size_t(batch)];
    auto at = uint32_t(offset);
    for (size_t i = 0; i < batches.size(); ++i) {
        const uint32_t count = _cursor[i];
        _cursor[i] = at;
        // The span points into the array before its matrices are written, so the array must
        // already have its final size.
        batches[i].models = std::span<const mat4>(instances.data() + at, count);
        at += count;
    }
    for (const auto& [batch, item] : grouping.members) instances[_cursor[size_t(batch)]++] = item->model;
}

void FrameBuilder::buildView(ViewData& view, const QualityLevel& q) {
    Camera& cam = *view.camera;
    view.view = cam.viewMatrix();
    view.proj = cam.projectionMatrix();
    view.viewProj = view.proj * view.view;
    view.eye = cam.transform().position();
    view.pixelRect = cam.pixelRect();
    view.opaque.clear();
    view.transparent.clear();
    _opaque.clear();
    _transparent.clear();
    Frustum frustum(view.viewProj);
    float maxDist = std::min(cam.farClip, q.drawDistance);
    for (const Item& item : _items) {
        float d = glm::length(item.center - view.eye);
        // Measures to the near side of the sphere, so a large object reaching into draw distance
        // is kept.
        if (d - item.radius > maxDist || !frustum.sphereVisible(item.center, item.radius)) continue;
        ++_frame.visibleObjects;
        if (item.material->isTransparent()) {
            const size_t batches = view.transparent.size();
            DrawBatch& b = addToBatches(view.transparent, _transparent, item);
            // A list that grew means a new batch, which takes d as it is, since its initial 0
            // would win every min. Later items can only lower it: 12, 7, 9 leaves 7.
            b.sortDistance = view.transparent.size() > batches ? d : std::min(b.sortDistance, d);
        } else {
            addToBatches(view.opaque, _opaque, item);
        }
    }
    // Sized once for both groups, because a later resize could move the matrices from under the
    // spans.
    view.instances.resize(_opaque.members.size() + _transparent.members.size());
    placeInstances(view.opaque, _opaque, view.instances, 0);
    placeInstances(view.transparent, _transparent, view.instances, _opaque.members.size());
    // Must follow placement, as members know batches by number. The spans move along with their
    // batches.
    std::sort(view.transparent.begin(), view.transparent.end(),
              [](const DrawBatch& a, const DrawBatch& b) { return a.sortDistance > b.sortDistance; });
}

void FrameBuilder::buildSun(const QualityLevel& q) {
    SunData& sun = _frame.sun;
    // Cleared before the early returns, so a frame without sun or shadows keeps no old casters.
    sun.casters.clear();
    _casters.clear();
    Light* light = Light::sun();
    sun.present = light != nullptr;
    if (!light) return;
    sun.direction = glm::normalize(light->transform().forward());
    sun.color = light->color * light->intensity;
    sun.shadowResolution = q.shadowResolution;
    sun.shadows = light->shadows && q.shadowResolution > 0 && !_frame.views.empty();
    if (!sun.shadows) return;

    // The shadow box covers the part of the main view nearest the camera, where
    // shadows are seen; its centre snaps to whole texels so shadows do not crawl.
    Camera* cam = Camera::main() ? Camera::main() : _frame.views.front().camera;
    // At 90 m the radius is 54 and the centre lies 36 m ahead, so the box reaches from 18 m behind
    // the camera to 90 m in front.
    float distance = std::min(90.0f, q.drawDistance);
    float radius = distance * 0.6f;
    vec3 centre = cam->transform().position() + cam->transform().forward() * (distance * 0.4f);
    quat rot = light->transform().rotation();
    // Snapping is done in the light's own axes, along which the shadow texels lie. A resolution of
    // 1080 gives 0.1 m texels at radius 54, and 3.27 snaps to 3.2.
    vec3 local = glm::inverse(rot) * centre;
    float texel = 2 * radius / float(q.shadowResolution);
    local = glm::floor(local / texel) * texel;
    centre = rot * local;
    // Two radii back, with a depth of four, puts the centre midway, so casters between the light
    // and the visible area are included.
    mat4 world = glm::translate(mat4(1), centre - sun.direction * radius * 2.0f) * glm::mat4_cast(rot);
    mat4 view = glm::scale(mat4(1), vec3(1, 1, -1)) * glm::inverse(world);
    mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, radius * 4.0f);
    sun.lightViewProj = proj * view;

    Frustum box(sun.lightViewProj);
    // Tests against the light's box, not the camera's view, since an object off screen can still
    // throw a shadow into it.
    for (const Item& item : _items)
        if (item.castShadows && !item.material->isTransparent() && box.sphereVisible(item.center, item.radius))
            addToBatches(sun.casters, _casters, item);
    sun.casterInstances.resize(_casters.members.size());
    placeInstances(sun.casters, _casters, sun.casterInstances, 0);
}

void FrameBuilder::buildLights() {
    _frame.lights.clear();
    vec3 eye = _frame.views.empty() ? vec3(0) : _frame.views.front().eye;
    auto& near = _nearLights;
    near.clear();
    for (Light* l : Light::all()) {
        if (l->type == LightType::Directional || l->intensity <= 0) continue;
        // Ranks by distance to the edge of the light's reach: range 45 at 50 m scores 5 and beats
        // range 10 at 20 m. Lights that reach the eye score zero or less.
        near.push_back({glm::length(l->transform().position() - eye) - l->range, l});
    }
    std::sort(near.begin(), near.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // Past kMaxLights, the lights whose reach ends farthest from the eye are dropped.
    for (size_t i = 0; i < near.size() && i < size_t(kMaxLights); ++i) {
        Light* l = near[i].second;
        // No cosine is below -1, so these defaults put every direction inside the cone of a light
        // that is not a spot.
        LocalLight out{l->transform().position(), glm::normalize(l->transform().forward()), l->color * l->intensity,
                       l->range, -2.0f, -1.0f};
        if (l->type == LightType::Spot) {
            // spotAngle is the full angle: 60 degrees gives an outer half of 30 and an inner one
            // of 24.
            float half = glm::radians(l->spotAngle * 0.5f);
            out.cosOuter = std::cos(half);
            out.cosInner = std::cos(half * 0.8f);
        }
        _frame.lights.push_back(out);
    }
}

void FrameBuilder::buildParticles() {
    ParticleBatch* batches[2] = {&_frame.alphaParticles, &_frame.additiveParticles};
    for (ParticleBatch* b : batches) {
        b->positionSize.clear();
        b->colors.clear();
    }
    _frame.additiveParticles.additive = true;
    _frame.particleCount = 0;
    for (ParticleSystem* ps : ParticleSystem::all()) {
        ParticleBatch& b = ps->additive ? _frame.additiveParticles : _frame.alphaParticles;
        for (const Particle& p : ps->particles()) {
            b.positionSize.push_back(vec4(p.position, ps->sizeOf(p)));
            b.colors.push_back(ps->colorOf(p));
        }
        _frame.particleCount += ps->particleCount();
    }
    if (_frame.views.empty()) return;
    // Blended smoke is drawn far to near so it layers correctly.
    vec3 eye = _frame.views.front().eye;
    // Additive particles are left unsorted, because a sum does not depend on order.
    ParticleBatch& a = _frame.alphaParticles;
    auto& order = _particleOrder;
    order.resize(a.positionSize.size());
    // Sorts indices rather than particles, so positions and colours can be reordered alike.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        return glm::length(vec3(a.positionSize[x]) - eye) > glm::length(vec3(a.positionSize[y]) - eye);
    });
    ParticleBatch& sorted = _sortedParticles;
    sorted.positionSize.clear();
    sorted.colors.clear();
    for (size_t i : order) {
        sorted.positionSize.push_back(a.positionSize[i]);
        sorted.colors.push_back(a.colors[i]);
    }
    // Swapping trades the buffers instead of copying, and both keep their memory for the next
    // frame.
    a.positionSize.swap(sorted.positionSize);
    a.colors.swap(sorted.colors);
}

int overlayBatchCount(const QuadList& list) {
    int n = 0;
    const OverlayQuad* prev = nullptr;
    for (const OverlayQuad& q : list.quads) {
        // Only neighbours can share a draw, since overlay order matters: textures A, B, A with one
        // clip count 3.
        if (!prev || prev->texture != q.texture || prev->clip != q.clip) ++n;
        prev = &q;
    }
    return n;
}

int FrameBuilder::plannedDrawCalls() const {
    int n = 0;
    for (const ViewData& v : _frame.views) {
        n += 1 + int(v.opaque.size() + v.transparent.size()); // sky + batches
        n += !_frame.alphaParticles.positionSize.empty();
        n += !_frame.additiveParticles.positionSize.empty();
    }
    // The shadow casters are drawn once per frame, not once per view.
    if (_frame.sun.shadows) n += int(_frame.sun.casters.size());
    return n + overlayBatchCount(_frame.overlay);
}

} // namespace zd
