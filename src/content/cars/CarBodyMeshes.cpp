/*
 * Builds a car body's meshes by sweeping cross-sections along the car and adding boxes, beams and
 * cylinders. buildCarBody creates the empty meshes first, because the helpers append into them,
 * then fills the painted shell, glass, lamps and trim, and marks the meshes changed once the last
 * append is done. Positions are in metres with +z at the nose and y = 0 at axle height; the
 * outline comes from CarShape queries at a given z. The cabin layers share cabinSection and differ
 * in its grow value, which keeps paint outside the glass and the dark interior inside it.
 */
#include "content/cars/CarBodyMeshes.h"

#include "content/cars/MeshKit.h"
#include "platform/render/MeshBuilder.h"

#include <functional>

namespace zd::content {

namespace {

// One slice across the car, symmetric about x = 0, so only the half width is stored. With
// halfWidth 0.8 and topNarrowing 0.1 the side leans in to 0.72 at the top, and stays at 0.8 from
// mid-height down.
struct Section {
    float bottom, top, halfWidth;
    float topNarrowing; ///< share of the half width lost at the top (tumblehome)
};

/// A superellipse cross-section swept along z from `zFront` down to `zBack`, capped at both ends.
MeshPtr loft(float zFront, float zBack, int stations, float roundness, const std::function<Section(float)>& at) {
    constexpr int ring = 28;
    auto m = emptyMesh();
    // The exponent that squares off the ellipse: roundness 2 gives 1, a true ellipse, and
    // roundness 4 gives 0.5, which pushes the corners outwards. So a higher roundness means a
    // boxier section.
    const float e = 2.0f / std::max(roundness, 1.0f);
    for (int k = 0; k <= stations; ++k) {
        float z = glm::mix(zFront, zBack, float(k) / float(stations));
        Section s = at(z);
        // The half height has a floor of 5 mm, so a section whose top meets or falls below its
        // bottom becomes a thin sliver instead of turning inside out.
        float mid = (s.top + s.bottom) * 0.5f, h = std::max((s.top - s.bottom) * 0.5f, 0.005f);
        for (int i = 0; i < ring; ++i) {
            float a = glm::two_pi<float>() * float(i) / float(ring);
            float c = std::cos(a), sn = std::sin(a);
            float cx = std::copysign(std::pow(std::abs(c), e), c), cy = std::copysign(std::pow(std::abs(sn), e), sn);
            float w = s.halfWidth * (cy > 0 ? 1 - s.topNarrowing * cy : 1);
            m->positions.push_back({w * cx, mid + h * cy, z});
            m->uvs.push_back({float(i) / ring, float(k) / float(stations)});
        }
    }
    // Ring i runs counter-clockwise seen from the front (+z); stations run backwards.
    for (int k = 0; k < stations; ++k)
        for (int i = 0; i < ring; ++i) {
            // The modulo joins the last point of the ring to the first. The winding faces outwards
            // only while zFront is greater than zBack, so callers must pass the end nearer the
            // nose first.
            uint32_t a = uint32_t(k * ring + i), b = uint32_t(k * ring + (i + 1) % ring);
            uint32_t c = a + ring, d = b + ring;
            m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
        }
    // Caps: a centre point fanned to the first and last rings.
    for (int end = 0; end < 2; ++end) {
        int k = end == 0 ? 0 : stations;
        vec3 centre(0);
        for (int i = 0; i < ring; ++i) centre += m->positions[size_t(k * ring + i)];
        centre /= float(ring);
        uint32_t ci = uint32_t(m->positions.size());
        m->positions.push_back(centre);
        m->uvs.push_back({0.5f, 0.5f});
        for (int i = 0; i < ring; ++i) {
            uint32_t a = uint32_t(k * ring + i), b = uint32_t(k * ring + (i + 1) % ring);
            // The two caps look in opposite directions, so the back one swaps a and b to face away
            // from the body too.
            if (end == 0)
                m->indices.insert(m->indices.end(), {ci, a, b});
            else
                m->indices.insert(m->indices.end(), {ci, b, a});
        }
    }
    m->normals.assign(m->positions.size(), vec3(0));
    m->recalculateNormals();
    return m;
}

/// Where the body's surface is at half width x on the nose (front > 0) or tail.
float endZ(const CarShape& s, float x, bool front) {
    // The plan outline at the ends is a quarter ellipse, solved here for z, where halfWidthAt
    // solves it for width. With length 4.6, endRounding 0.4 and x at 0.6 of the half width, the
    // root is 0.8 and z is 2.3 - 0.4 + 0.32 = 2.22. x must be positive: a negative one clamps to
    // the centre line.
    float half = s.width * 0.5f, t = std::clamp(x / half, 0.0f, 1.0f);
    float z = s.length * 0.5f - s.endRounding + s.endRounding * std::sqrt(std::max(1 - t * t, 0.0f));
    return front ? z : -z;
}

void addBox(Mesh& dst, vec3 centre, vec3 size, float radius, vec4 color = vec4(1), vec3 euler = vec3(0)) {
    append(dst, *meshes::roundedBox(size, radius, 3), place(centre, euler), color);
}

// The base lies 8 cm below the hull's top so that the cabin sinks into the body without a gap.
// grow moves the sides and top but not the base: 0 is the glass, positive values lie outside it
// and negative ones inside.
Section cabinSection(const CarShape& s, float z, float grow) {
    float base = s.topAt(z) - 0.08f;
    return {base, s.cabinAt(z) + grow, s.cabinWidth * 0.5f + grow, s.tumblehome};
}

/// The stretch of the cabin within a few centimetres of its peak: the flat of the roof.
std::pair<float, float> roofSpan(const CarShape& s) {
    const float zf = s.cabinFront(), zb = s.cabinBack();
    // The height at the middle of the cabin stands for the peak, and samples within 4 cm below it,
    // or above it, count as roof.
    const float peak = s.cabinAt((zf + zb) * 0.5f);
    // Both ends start at the opposite limit, so the first sample that counts replaces them.
    float front = zb, back = zf;
    for (float z = zf; z > zb; z -= 0.02f)
        if (s.cabinAt(z) > peak - 0.04f) {
            front = std::max(front, z + 0.04f);
            back = std::min(back, z);
        }
    return {front, back};
}

void addCabinFrame(const CarShape& s, Mesh& paint) {
    const float zf = s.cabinFront(), zb = s.cabinBack();
    // Roof: the top of the cabin between the screens, painted.
    auto [roofFront, roofBack] = roofSpan(s);
    // A slab 7 cm thick, 12 mm proud of the glass so that the two surfaces don't coincide.
    append(paint, *loft(roofFront, roofBack - 0.04f, 12, 6, [&](float z) {
               Section c = cabinSection(s, z, 0.012f);
               c.bottom = c.top - 0.07f;
               return c;
           }),
           mat4(1));
    // A pillar is a 10 cm long band of the whole cabin section, 1 cm proud of the glass, so it
    // covers both sides and crosses the roof.
    for (float z : s.pillars)
        append(paint, *loft(z + 0.05f, z - 0.05f, 1, 6, [&](float zz) { return cabinSection(s, zz, 0.01f); }), mat4(1));
    // A pillars along the windscreen edges, and the rear ones along the back glass.
    auto edge = [&](float zLow, float zHigh) {
        for (float side : {-1.0f, 1.0f}) {
            Section lo = cabinSection(s, zLow, 0.0f), hi = cabinSection(s, zHigh, 0.0f);
            // The foot adds back the 8 cm that cabinSection takes off, which puts it on the hull's
            // top. The upper end follows the narrowed roof edge.
            vec3 a(side * lo.halfWidth * 0.97f, lo.bottom + 0.08f, zLow);
            vec3 b(side * hi.halfWidth * (1 - hi.topNarrowing) * 1.01f, hi.top - 0.02f, zHigh);
            append(paint, *beam(a, b, 0.07f, 0.06f, vec3(1, 0, 0)), mat4(1));
        }
    };
    edge(zf, roofFront);
    edge(zb, roofBack);
}

void addLamps(const CarShape& s, CarBodyMeshes& out) {
    const float half = s.width * 0.5f;
    // Lamp centres sit 22 cm in from the sides and 2 cm inside the rounded surface. The box lamps
    // are 8 cm deep, so 2 cm of them stands out at the centre.
    float xl = half - 0.22f;
    float frontY = s.topAt(s.length * 0.5f - 0.05f) - 0.1f;
    float rearY = s.topAt(-s.length * 0.5f + 0.05f) - 0.1f;
    const bool round = s.has("roundLamps");
    for (float side : {-1.0f, 1.0f}) {
        vec3 head(side * xl, frontY, endZ(s, xl, true) - 0.02f);
        if (round)
            append(*out.headLamps, *meshes::cylinder(0.1f, 0.06f, 20), place(head, {90, 0, 0}));
        else
            addBox(*out.headLamps, head, {0.36f, 0.1f, 0.08f}, 0.03f);
        vec3 tail(side * xl, rearY, endZ(s, xl, false) + 0.02f);
        addBox(*out.tailLamps, tail, {0.34f, 0.1f, 0.08f}, 0.03f);
    }
    if (s.has("lightBar")) {
        // Set back to where the rounded nose and tail are at the bar's ends.
        const float barHalf = half * 0.55f;
        addBox(*out.tailLamps, {0, rearY, endZ(s, barHalf, false) + 0.02f}, {barHalf * 2, 0.04f, 0.06f}, 0.015f);
        addBox(*out.headLamps, {0, frontY + 0.08f, endZ(s, barHalf, true) - 0.02f}, {barHalf * 2, 0.025f, 0.05f}, 0.01f);
    }
}

void addTrim(const CarShape& s, CarBodyMeshes& out) {
    Mesh& trim = *out.trim;
    const float half = s.width * 0.5f, zF = s.length * 0.5f, zR = -zF;
    // Bumpers low at both ends, following the body's plan shape; grille in the nose.
    const float bumperY = s.sill + 0.1f;
    // The section is slightly wider than the body, so the bumper covers the paint. Its outer end
    // lies 3 cm beyond the hull, where halfWidthAt still returns its minimum width.
    auto bumper = [&](float zOuter, float zInner) {
        return loft(zOuter, zInner, 10, 4, [&](float z) { return Section{s.sill - 0.02f, s.sill + 0.2f, s.halfWidthAt(z) * 1.015f + 0.01f, 0}; });
    };
    append(trim, *bumper(zF + 0.03f, zF - 0.45f), mat4(1));
    // At the tail the inner end is passed first, since loft needs the higher z first.
    append(trim, *bumper(zR + 0.45f, zR - 0.03f), mat4(1));
    // A dark inside behind the tinted glass, so the windows read as windows.
    append(trim, *loft(s.cabinFront() - 0.04f, s.cabinBack() + 0.04f, 24, std::max(s.roundness, 4.0f), [&](float z) { return cabinSection(s, z, -0.035f); }),
           mat4(1), vec4(0.5f, 0.5f, 0.5f, 1));
    float grilleY = s.topAt(zF - 0.05f) - 0.2f;
    // The pair wins over noGrille when both are listed. Boxes 0.3 wide centred at 0.17 leave a 4
    // cm gap between them.
    if (s.has("kidneyGrille")) {
        for (float side : {-1.0f, 1.0f}) addBox(trim, {side * 0.17f, grilleY, endZ(s, 0.17f, true) - 0.015f}, {0.3f, 0.2f, 0.06f}, 0.05f);
    } else if (!s.has("noGrille")) {
        addBox(trim, {0, grilleY, endZ(s, 0.4f, true) - 0.02f}, {s.width * 0.42f, 0.16f, 0.06f}, 0.02f);
    }
    // Side skirts between the arches and the mirrors at the foot of the windscreen.
    float skirtLen = s.wheelbase - 2 * (s.wheelRadius + s.archGap) - 0.05f;
    for (float side : {-1.0f, 1.0f}) {
        addBox(trim, {side * (half - 0.03f), s.sill + 0.04f, 0}, {0.08f, 0.1f, skirtLen}, 0.03f);
        vec3 mirror(side * (s.cabinWidth * 0.5f + 0.12f), s.topAt(s.cabinFront()) + 0.08f, s.cabinFront() - 0.15f);
        addBox(trim, mirror, {0.2f, 0.11f, 0.1f}, 0.03f);
    }
    // Number plate at the back.
    addBox(*out.chrome, {0, bumperY + 0.2f, endZ(s, 0.3f, false) + 0.0f}, {0.5f, 0.12f, 0.03f}, 0.01f, vec4(0.9f, 0.9f, 0.85f, 1));
    if (s.has("flares")) {
        // Boxy plastic arches standing out of the body.
        for (float axle : {s.frontAxle(), s.rearAxle()}) {
            float r = s.wheelRadius + s.archGap;
            // Nine straight beams of 20 degrees each approximate the half circle over the wheel, 4
            // cm outside the arch cut by bottomAt.
            for (int k = 0; k < 9; ++k) {
                float a0 = glm::pi<float>() * float(k) / 9, a1 = glm::pi<float>() * float(k + 1) / 9;
                for (float side : {-1.0f, 1.0f}) {
                    vec3 p0(side * (half + 0.01f), std::sin(a0) * (r + 0.04f), axle + std::cos(a0) * (r + 0.04f));
                    vec3 p1(side * (half + 0.01f), std::sin(a1) * (r + 0.04f), axle + std::cos(a1) * (r + 0.04f));
                    append(trim, *beam(p0, p1, 0.12f, 0.1f, vec3(1, 0, 0)), mat4(1));
                }
            }
        }
    }
    auto [roofFront, roofBack] = roofSpan(s);
    const float roofMid = (roofFront + roofBack) * 0.5f, roofLen = roofFront - roofBack;
    if (s.has("roofRack")) {
        float y = s.cabinAt(roofMid) + 0.06f;
        for (float side : {-1.0f, 1.0f}) addBox(trim, {side * (s.cabinWidth * 0.5f - 0.12f), y, roofMid}, {0.05f, 0.05f, roofLen}, 0.02f);
        // The cross bars stand at 0, 1/3, 2/3 and 1 of the roof's length, and their width reaches
        // the centres of the two side rails.
        for (int i = 0; i < 4; ++i) addBox(trim, {0, y, glm::mix(roofFront, roofBack, float(i) / 3)}, {s.cabinWidth - 0.24f, 0.03f, 0.04f}, 0.01f);
    }
    if (s.has("roofRails")) {
        float y = s.cabinAt(roofMid) + 0.03f;
        for (float side : {-1.0f, 1.0f})
            addBox(*out.chrome, {side * (s.cabinWidth * 0.5f * (1 - s.tumblehome) - 0.02f), y, roofMid}, {0.04f, 0.04f, roofLen * 0.9f}, 0.015f,
                   vec4(0.75f, 0.75f, 0.78f, 1));
    }
    if (s.has("spareWheel")) {
        float y = (s.topAt(zR) + s.sill) * 0.5f + 0.1f;
        // The cylinder is turned to lie along z. Its centre is half its thickness behind the tail,
        // so its front face touches the body.
        append(trim, *meshes::cylinder(s.wheelRadius * 0.95f, 0.24f, 28), place({0, y, endZ(s, 0, false) - 0.12f}, {90, 0, 0}));
    }
}

void addPaintedExtras(const CarShape& s, Mesh& paint) {
    const float zF = s.length * 0.5f, zR = -zF;
    if (s.has("hoodScoop")) {
        // A point 70% of the way from the front axle to the front of the cabin; the scoop is
        // centred 40 cm ahead of it and takes its height from the hood there.
        float z = s.frontAxle() * 0.3f + s.cabinFront() * 0.7f;
        addBox(paint, {0, s.topAt(z + 0.4f) + 0.02f, z + 0.4f}, {0.55f, 0.1f, 0.7f}, 0.04f);
    }
    if (s.has("spoiler")) {
        float y = s.topAt(zR + 0.2f);
        addBox(paint, {0, y + 0.12f, zR + 0.18f}, {s.width * 0.85f, 0.03f, 0.26f}, 0.012f, vec4(1), {-8, 0, 0});
        // The struts run from 1 cm below the body's top to 11 cm above it, which overlaps the
        // underside of the wing.
        for (float side : {-1.0f, 1.0f}) addBox(paint, {side * s.width * 0.32f, y + 0.05f, zR + 0.2f}, {0.04f, 0.12f, 0.12f}, 0.01f);
    }
    // The bulge follows the hood's profile, 5 cm above it and 6 cm sunk in, so no edge floats
    // where the hood slopes.
    if (s.has("hoodBulge")) {
        append(paint, *loft(zF - 0.4f, s.cabinFront() + 0.05f, 8, 3, [&](float zz) {
                   float y = s.topAt(zz);
                   return Section{y - 0.06f, y + 0.05f, 0.35f, 0.2f};
               }),
               mat4(1));
    }
}

} // namespace

CarBodyMeshes buildCarBody(const CarShape& s) {
    CarBodyMeshes out{emptyMesh(), emptyMesh(), emptyMesh(), emptyMesh(), emptyMesh(), emptyMesh()};
    const float zF = s.length * 0.5f, zR = -zF;
    // The wheel arches come from bottomAt lifting the underside, so the station count sets how
    // finely they are cut: 96 over 4.8 m is one every 5 cm.
    append(*out.paint, *loft(zF, zR, 96, s.roundness, [&](float z) { return Section{s.bottomAt(z), s.topAt(z), s.halfWidthAt(z), 0.04f}; }),
           mat4(1));
    addCabinFrame(s, *out.paint);
    addPaintedExtras(s, *out.paint);
    append(*out.glass, *loft(s.cabinFront(), s.cabinBack(), 40, std::max(s.roundness, 4.0f), [&](float z) { return cabinSection(s, z, 0); }),
           mat4(1));
    addLamps(s, out);
    addTrim(s, out);
    for (auto* m : {&out.paint, &out.glass, &out.trim, &out.headLamps, &out.tailLamps, &out.chrome}) (*m)->markChanged();
    return out;
}

} // namespace zd::content
