/*
 * Turns a table of four shapes into vehicle kinds for the traffic. A row's sizes drive the near
 * mesh, the far mesh and the two lamp meshes, while its speeds, mass and share are copied over
 * unchanged. The meshes share one frame, with the ground at y = 0, the length along z and the
 * front at +z, so they can be swapped or overlaid without an offset.
 */
#include "content/traffic/TrafficVehicles.h"

#include "content/cars/MeshKit.h"
#include "platform/render/MeshBuilder.h"

namespace ZantorGames {

using zd::vec3;
using zd::vec4;
namespace kit = zd::content;

namespace {

const vec4 kGlass{0.12f, 0.14f, 0.18f, 1};
const vec4 kTyre{0.06f, 0.06f, 0.06f, 1};
const vec4 kPaint{1, 1, 1, 1}; // tinted by the kind's paint

/// The shape of a kind: a lower body, an upper part (cabin or box) and wheels.
struct Shape {
    const char* name;
    vec3 size;           ///< overall width, height, length
    float bodyHeight;    ///< m of the lower body
    float cabinStart, cabinEnd; ///< along the length, 0 rear .. 1 front
    bool cabinGlass;     ///< a glazed cabin (car) or a painted box with a window band
    int axles;
    float minKmh, maxKmh, mass, share;
    std::vector<vec4> paints;
};

void addBox(zd::Mesh& m, vec3 centre, vec3 size, vec4 colour) {
    kit::append(m, *zd::meshes::box(size), kit::place(centre), colour);
}

zd::MeshPtr nearModel(const Shape& s) {
    auto m = kit::emptyMesh();
    // Wheels grow with the axle count: 0.44 m radius for two axles, 0.48 m for three. The body
    // starts at 0.9 of that radius, so the wheels show below it.
    const float w = s.size.x, L = s.size.z, wheelR = 0.36f + 0.04f * float(s.axles);
    const float lift = wheelR * 0.9f;
    addBox(*m, {0, lift + s.bodyHeight / 2, 0}, {w, s.bodyHeight, L}, kPaint);
    const float z0 = -L / 2 + s.cabinStart * L, z1 = -L / 2 + s.cabinEnd * L;
    // The upper part gets the height that is left: for the car 1.45 - 0.396 - 0.55 = 0.504 m. A
    // row's height must therefore exceed the lift plus the body height.
    const float top = s.size.y - lift - s.bodyHeight;
    const vec3 cabinCentre{0, lift + s.bodyHeight + top / 2, (z0 + z1) / 2};
    if (s.cabinGlass) {
        addBox(*m, cabinCentre, {w * 0.86f, top, z1 - z0}, kGlass);
        // A thin painted roof over the glass, centred on the cabin's top.
        addBox(*m, cabinCentre + vec3(0, top / 2, 0), {w * 0.82f, 0.06f, (z1 - z0) * 0.8f}, kPaint);
    } else {
        addBox(*m, cabinCentre, {w, top, z1 - z0}, kPaint);
        // The band is 2 cm wider than the box, so its glass stands 1 cm out on either side and
        // does not flicker against the paint.
        addBox(*m, cabinCentre + vec3(0, top * 0.2f, 0), {w + 0.02f, top * 0.3f, (z1 - z0) * 0.92f}, kGlass);
    }
    auto wheel = zd::meshes::cylinder(wheelR, 0.3f, 12);
    for (int a = 0; a < s.axles; ++a) {
        // Axles spread from 0.16 to 0.84 of the length; three sit at 0.16, 0.5 and 0.84. The max
        // avoids dividing by zero for a single axle.
        const float z = -L / 2 + L * (0.16f + 0.68f * float(a) / float(std::max(s.axles - 1, 1)));
        for (float side : {-1.0f, 1.0f})
            kit::append(*m, *wheel, kit::place({side * (w / 2 - 0.12f), wheelR, z}, {0, 0, 90}), kTyre);
    }
    m->markChanged();
    return m;
}

zd::MeshPtr farModel(const Shape& s) {
    auto m = kit::emptyMesh();
    // One box from the ground to the full height, so it fills the same outline as the near model.
    addBox(*m, {0, s.size.y / 2, 0}, s.size, kPaint);
    m->markChanged();
    return m;
}

zd::MeshPtr lamps(const Shape& s, bool front) {
    auto m = kit::emptyMesh();
    // The lamp is 5 cm thick and centred 2 cm past the body's end, so its back is sunk 5 mm into
    // the body and its face stands clear.
    const float z = (front ? 1 : -1) * (s.size.z / 2 + 0.02f), y = 0.36f + s.bodyHeight * 0.75f;
    for (float side : {-1.0f, 1.0f}) addBox(*m, {side * (s.size.x / 2 - 0.3f), y, z}, {0.4f, 0.16f, 0.05f}, vec4(1));
    m->markChanged();
    return m;
}

zd::TrafficVehicleKind kindOf(const Shape& s) {
    zd::TrafficVehicleKind k;
    k.name = s.name;
    k.size = s.size;
    k.minKmh = s.minKmh;
    k.maxKmh = s.maxKmh;
    k.mass = s.mass;
    k.share = s.share;
    k.nearMesh = nearModel(s);
    k.farMesh = farModel(s);
    k.lightsMesh = lamps(s, true);
    k.tailMesh = lamps(s, false);
    for (auto c : s.paints) k.paints.push_back(zd::Material::make(c, 0.3f, 0.6f));
    return k;
}

} // namespace

std::vector<zd::TrafficVehicleKind> trafficVehicleKinds() {
    const std::vector<Shape> shapes = {
        {"Car", {1.85f, 1.45f, 4.4f}, 0.55f, 0.22f, 0.72f, true, 2, 85, 120, 1300, 5,
         {{0.75f, 0.1f, 0.1f, 1}, {0.85f, 0.85f, 0.86f, 1}, {0.1f, 0.2f, 0.5f, 1}, {0.15f, 0.15f, 0.16f, 1},
          {0.9f, 0.7f, 0.1f, 1}}},
        {"Van", {2.0f, 2.3f, 5.2f}, 0.7f, 0.0f, 0.98f, false, 2, 75, 105, 2200, 2,
         {{0.92f, 0.92f, 0.9f, 1}, {0.3f, 0.45f, 0.7f, 1}, {0.6f, 0.2f, 0.15f, 1}}},
        {"Truck", {2.5f, 3.8f, 11.5f}, 1.0f, 0.0f, 0.8f, false, 3, 65, 85, 9000, 1.3f,
         {{0.8f, 0.3f, 0.1f, 1}, {0.2f, 0.35f, 0.25f, 1}, {0.7f, 0.7f, 0.72f, 1}}},
        {"Bus", {2.55f, 3.2f, 12}, 0.9f, 0.02f, 0.98f, false, 2, 70, 90, 11000, 0.7f,
         {{0.95f, 0.75f, 0.1f, 1}, {0.15f, 0.45f, 0.75f, 1}}},
    };
    std::vector<zd::TrafficVehicleKind> kinds;
    for (auto& s : shapes) kinds.push_back(kindOf(s));
    return kinds;
}

} // namespace ZantorGames
