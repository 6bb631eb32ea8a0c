/*
 * Assembles test tracks from box colliders parented to _root, each carrying the friction and
 * ground index of its surface. Every public method adds boxes and none removes them, so calls pile
 * up until the destructor destroys the root. Box positions are centres, which is why pads sink by
 * half their 1 m thickness to bring the top to height 0.
 */
#include "platform/vehicle/proving/ProvingGround.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

namespace zd::proving {

namespace {

constexpr int kGroundLayer = 14;
constexpr float kTile = 200;

quat yawed(float degrees) { return glm::angleAxis(glm::radians(degrees), axis::up); }

} // namespace

ProvingGround::ProvingGround() : _root(GameObject::create("ProvingGround")) {}

ProvingGround::~ProvingGround() { GameObject::destroy(_root); }

GameObject* ProvingGround::box(vec3 centre, quat rotation, vec3 size, Surface s) {
    auto* o = GameObject::create("Track", _root);
    o->setLayer(kGroundLayer);
    o->transform().setPositionAndRotation(centre, rotation);
    auto* b = o->addComponent<BoxCollider>();
    b->size = size;
    b->material.friction = s.friction;
    b->material.groundIndex = s.groundIndex;
    return o;
}

void ProvingGround::flat(Surface s, float size, vec3 centre) {
    // Tiles: collision against one huge box loses precision.
    const int n = std::max(1, int(std::ceil(size / kTile)));
    // Tiles shrink to fit exactly: a size of 300 gives two per side, each 150 m, centred at -75
    // and 75.
    const float tile = size / float(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const vec3 at = centre + vec3((float(i) - float(n - 1) * 0.5f) * tile, -0.5f, (float(j) - float(n - 1) * 0.5f) * tile);
            box(at, kIdentity, {tile, 1, tile}, s);
        }
}

void ProvingGround::strip(Surface s, float width, float length, vec3 start) {
    const int n = std::max(1, int(std::ceil(length / kTile)));
    const float tile = length / float(n);
    for (int j = 0; j < n; ++j) box(start + vec3(0, -0.5f, (float(j) + 0.5f) * tile), kIdentity, {width, 1, tile}, s);
}

vec3 ProvingGround::slope(Surface s, float degrees, float length, float width) {
    // Whichever way the rotation turns, the slope must rise along +Z.
    quat q = glm::angleAxis(glm::radians(degrees), axis::right);
    // A slope of zero or more degrees must not point down along +Z, so the turn is reversed if it
    // does.
    if ((q * axis::forward).y < 0) q = glm::angleAxis(glm::radians(-degrees), axis::right);
    const vec3 along = q * axis::forward, normal = q * axis::up;
    // Half a metre down the normal puts the top face, not the middle of the box, through the
    // origin.
    box(along * (length * 0.5f) - normal * 0.5f, q, {width, 1, length}, s);
    box({0, -0.5f, -100}, kIdentity, {width * 4, 1, 200}, s);
    return along;
}

void ProvingGround::step(float height, float distance, float yawDegrees) {
    flat(kAsphalt, 400);
    const quat q = yawed(yawDegrees);
    const float depth = 30;
    // The half depth is added after turning, so the slab pivots about the point where its near
    // edge crosses the axis.
    box(vec3(0, height * 0.5f, distance) + q * vec3(0, 0, depth * 0.5f), q, {60, height, depth}, kAsphalt);
}

void ProvingGround::railCrossing(float distance, float yawDegrees) {
    flat(kDirt, 400);
    const quat q = yawed(yawDegrees);
    const vec3 at(0, 0, distance);
    // Rails run across the road, 1.44 m apart, 16 cm proud; the sleepers under them stand 12 cm.
    for (float z : {-0.72f, 0.72f}) box(at + q * vec3(0, 0.08f, z), q, {40, 0.16f, 0.12f}, kAsphalt);
    // Both rails rest within the 2.4 m length of a sleeper and stand 4 cm above it.
    for (float x = -19; x <= 19; x += 0.8f) box(at + q * vec3(x, 0.06f, 0), q, {0.3f, 0.12f, 2.4f}, kDirt);
}

} // namespace zd::proving
