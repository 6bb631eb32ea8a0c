/*
 * Builds a fixed pool of road pieces once, then keeps the road under the followed car by moving
 * them. awake creates each piece with both barrier variants and a bridge, and place gives it a
 * segment number, a position and the variants that number calls for. update compares the car's
 * segment with _first and recycles pieces from the back. The rule throughout is that the pool
 * covers consecutive segments starting at _first; scenery belongs to the pooled piece, not to the
 * segment, so it travels with it.
 */
#include "platform/traffic/Highway.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/InstancedMesh.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace zd {

namespace {

// Hidden variants of a piece wait under the road: moving them costs nothing, switching
// colliders on and off would rebuild physics objects.
constexpr float kHiddenDepth = -60;
constexpr float kLampSpacing = 30;

GameObject* solid(const char* name, GameObject* parent, vec3 position, vec3 size, const MaterialPtr& material,
                  bool collides) {
    auto* o = GameObject::create(name, parent);
    o->transform().setLocalPosition(position);
    o->addComponent<MeshRenderer>(meshes::box(size), material);
    if (collides) o->addComponent<BoxCollider>()->size = size;
    return o;
}

// Cheap deterministic scatter so each pooled piece gets its own scenery.
float hash01(int a, int b) {
    // Unsigned arithmetic wraps on overflow, which the mixing relies on. The low 16 bits become a
    // value from 0 to 1, both ends included.
    uint32_t h = uint32_t(a) * 73856093u ^ uint32_t(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffffu) / 65535.0f;
}

} // namespace

void Highway::awake() {
    _instance = this;
    build();
}

void Highway::onDestroy() {
    // Clears the pointer only while it still names this object, so a Highway that woke later stays
    // registered.
    if (_instance.get() == this) _instance = nullptr;
}

void Highway::build() {
    const auto& s = settings();
    // One extra piece for the segment the car is on: 8 ahead and 2 behind make 11 pieces, laid at
    // first as segments -2 to 8.
    const int count = s.segmentsAhead + s.segmentsBehind + 1;
    _pieces.reserve(size_t(count));
    for (int i = 0; i < count; ++i) _pieces.push_back(makePiece(i));
    _first = -s.segmentsBehind;
    for (int i = 0; i < count; ++i) place(_pieces[size_t(i)], _first + i);
}

// index is the place in the pool and only seeds the scenery; the segment is set later by place.
// Local z runs from 0 to L, so full-length parts are centred at L / 2.
Highway::Piece Highway::makePiece(int index) {
    const auto& s = settings();
    const HighwayLayout lay{s};
    const float L = s.segmentLength, edge = lay.edgeX();
    Piece p;
    p.root = GameObject::create("HighwayPiece", &gameObject());

    auto asphalt = Material::make(look.asphalt, 0, 0.35f);
    auto marking = Material::make(look.marking, 0, 0.2f);
    auto barrier = Material::make(look.barrier, 0.3f, 0.4f);
    auto verge = Material::make(look.verge, 0, 0.05f);

    // Centred at -0.25 and 0.5 thick, so the driving surface lies at y = 0.
    auto* road = solid("Road", p.root, {0, -0.25f, L / 2}, {edge * 2 + 1, 0.5f, L}, asphalt, true);
    road->setLayer(Layers::Terrain);
    for (float side : {-1.0f, 1.0f}) {
        // 80 wide around edge + 40.5, the verge begins at edge + 0.5, exactly where the asphalt
        // ends, and its top lies 0.05 lower.
        solid("Verge", p.root, {side * (edge + 40.5f), -0.3f, L / 2}, {80, 0.5f, L}, verge, false);
        solid("GuardRail", p.root, {side * (edge + 0.3f), 0.45f, L / 2}, {0.4f, 0.9f, L}, barrier, true);
    }

    // Lane dashes and edge lines: one instanced draw for the piece.
    auto* lines = GameObject::create("Markings", p.root);
    auto* dashes = lines->addComponent<InstancedMesh>();
    dashes->mesh = meshes::box({0.15f, 0.02f, 3.0f});
    dashes->material = marking;
    dashes->castShadows = false;
    for (int side : {-1, 1}) {
        // Starts at 1 because lines lie between lanes: three lanes per side get two.
        for (int lane = 1; lane < s.lanesPerSide; ++lane) {
            const float x = float(side) * (s.medianHalfWidth + s.laneWidth * float(lane));
            // A 3-long dash every 9 leaves gaps of 6. The rhythm continues across pieces when L is
            // a multiple of 9.
            for (float z = 1.5f; z < L; z += 9) dashes->add({x, 0.01f, z});
        }
        // The step equals the dash length, so the same mesh forms an unbroken edge line.
        for (float z = 1.5f; z < L; z += 3)
            dashes->add({float(side) * (lay.edgeX() - s.shoulderWidth + 0.2f), 0.01f, z});
    }

    // The central barrier: whole on most pieces, two short ends round a crossing on junctions.
    p.fullBarrier = solid("Barrier", p.root, {0, 0.5f, L / 2}, {0.6f, 1.0f, L}, barrier, true);
    // A parent at the piece's origin lets place show or hide both ends with one move.
    p.splitBarrier = GameObject::create("BarrierGap", p.root);
    // With L = 100 the ends cover 0 to 30 and 70 to 100, leaving a crossing 40 long.
    const float end = L * 0.3f;
    solid("BarrierStart", p.splitBarrier, {0, 0.5f, end / 2}, {0.6f, 1.0f, end}, barrier, true);
    solid("BarrierEnd", p.splitBarrier, {0, 0.5f, L - end / 2}, {0.6f, 1.0f, end}, barrier, true);

    // A bridge deck over the whole road on its own pillars.
    p.bridge = GameObject::create("Bridge", p.root);
    auto concrete = Material::make(vec4(0.58f, 0.56f, 0.52f, 1), 0, 0.2f);
    // The deck's underside is at 6.9 and the pillars reach 7, so they overlap slightly and no gap
    // shows.
    solid("Deck", p.bridge, {0, 7.5f, L / 2}, {edge * 2 + 12, 1.2f, 12}, concrete, false);
    for (float side : {-1.0f, 1.0f})
        solid("Pillar", p.bridge, {side * (edge + 3), 3.5f, L / 2}, {1.6f, 7, 8}, concrete, true);

    // Lamps along both rails; lit heads glow at night, and one real light per piece.
    auto* posts = GameObject::create("LampPosts", p.root);
    auto* poles = posts->addComponent<InstancedMesh>();
    poles->mesh = meshes::box({0.2f, 8, 0.2f});
    poles->material = barrier;
    auto* heads = GameObject::create("LampHeads", p.root)->addComponent<InstancedMesh>();
    heads->mesh = meshes::box({1.4f, 0.25f, 0.5f});
    auto headLook = Material::make(look.night ? vec4(1, 0.9f, 0.7f, 1) : look.barrier, 0, 0.3f);
    if (look.night) headLook->emissive = vec3(4, 3.4f, 2.4f);
    heads->material = headLook;
    heads->castShadows = false;
    // z stops short of L because the next piece has its own lamp at 0; including L could double
    // the lamp at the joint.
    for (float side : {-1.0f, 1.0f})
        for (float z = 0; z < L; z += kLampSpacing) {
            poles->add({side * (edge + 0.9f), 4, z});
            heads->add({side * (edge + 0.3f), 8, z});
        }
    if (look.night) {
        auto* lamp = GameObject::create("LampLight", p.root);
        lamp->transform().setLocalPosition({0, 7.5f, L / 2});
        auto* light = lamp->addComponent<Light>();
        light->type = LightType::Point;
        light->color = vec3(1, 0.85f, 0.6f);
        light->intensity = 2.5f;
        light->range = 34;
    }

    // Scenery beyond the verges: trees and blocks of houses, scattered per piece.
    auto* trees = GameObject::create("Trees", p.root)->addComponent<InstancedMesh>();
    trees->mesh = meshes::sphere(2.2f, 10, 6);
    trees->material = Material::make(look.foliage, 0, 0.05f);
    auto* houses = GameObject::create("Houses", p.root)->addComponent<InstancedMesh>();
    // A unit cube, so each instance's scale is directly the size of its house.
    houses->mesh = meshes::box({1, 1, 1});
    auto houseLook = Material::make(look.building, 0, 0.2f);
    if (look.night) houseLook->emissive = vec3(0.07f, 0.06f, 0.03f);
    houses->material = houseLook;
    // Sides alternate, five items each. The offsets of 50 between hash calls exceed the ten values
    // of k, so no two draws share an input.
    for (int k = 0; k < 10; ++k) {
        const float side = k % 2 ? 1.0f : -1.0f;
        const float out = edge + 6 + hash01(index, k) * 40;
        const float z = hash01(index, k + 50) * L;
        if (hash01(index, k + 100) < 0.65f) {
            const float size = 0.8f + hash01(index, k + 150);
            // Height grows with the scale, so small and large trees both rest on the ground.
            trees->add({side * out, 2.2f * size, z}, kIdentity, vec3(size));
        } else {
            const vec3 size{6 + hash01(index, k + 200) * 8, 4 + hash01(index, k + 250) * 14, 6 + hash01(index, k + 300) * 8};
            // Houses stand 6 further out because they can be 14 wide: the nearest wall is still at
            // least edge + 5. Sinking them 0.2 puts the base below the verge's surface.
            houses->add({side * (out + 6), size.y / 2 - 0.2f, z}, kIdentity, size);
        }
    }
    return p;
}

void Highway::place(Piece& piece, int segment) {
    const HighwayLayout lay = layout();
    piece.segment = segment;
    piece.root->transform().setLocalPosition({0, 0, float(segment) * settings().segmentLength});
    const bool junction = lay.hasJunction(segment), bridge = lay.hasBridge(segment);
    // The full barrier is itself a box, so it needs its half height and L / 2 here; the other
    // variants are parents whose children hold those offsets.
    piece.fullBarrier->transform().setLocalPosition({0, junction ? kHiddenDepth : 0.5f, settings().segmentLength / 2});
    piece.splitBarrier->transform().setLocalPosition({0, junction ? 0 : kHiddenDepth, 0});
    piece.bridge->transform().setLocalPosition({0, bridge ? 0 : kHiddenDepth, 0});
}

void Highway::update() {
    auto* target = follow.get();
    if (!target || _pieces.empty()) return;
    const auto& s = settings();
    const int wantedFirst = layout().segmentAt(target->transform().position().z) - s.segmentsBehind;
    // Pieces that fell behind move to the front; a jump backwards (a reset) re-lays them all.
    while (_first < wantedFirst) {
        // Looked up by segment number, since recycling leaves the vector out of road order. The
        // lowest number is always _first.
        auto& piece = *std::min_element(_pieces.begin(), _pieces.end(),
                                        [](const Piece& a, const Piece& b) { return a.segment < b.segment; });
        // With 11 pieces from -2, segment -2 becomes 9, the first number beyond the laid road. A
        // longer jump forward repeats this step for each segment.
        place(piece, _first + int(_pieces.size()));
        ++_first;
    }
    if (_first > wantedFirst) {
        _first = wantedFirst;
        for (int i = 0; i < int(_pieces.size()); ++i) place(_pieces[size_t(i)], _first + i);
    }
}

} // namespace zd
