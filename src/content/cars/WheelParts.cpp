/*
 * Turns a disk or tyre number into parameters and the parameters into meshes. A wheel's axle lies
 * along X with the outer face towards +X, and radii are measured in the YZ plane. The builders
 * start from an empty mesh, append revolved profiles, cylinders, beams and boxes, and mark the
 * mesh as changed at the end. Since a part is drawn with one material, its lighter and darker
 * areas come from vertex colours.
 */
#include "content/cars/WheelParts.h"

#include "content/cars/MeshKit.h"
#include "platform/render/MeshBuilder.h"

namespace zd::content {

namespace {

constexpr vec4 kBright{1, 1, 1, 1};
constexpr vec4 kShade{0.55f, 0.55f, 0.58f, 1};
constexpr vec4 kDark{0.18f, 0.18f, 0.2f, 1};

/// Cylinder along X.
MeshPtr axleCylinder(float radius, float length, int segments = 24) {
    auto m = emptyMesh();
    // The quarter turn about Z brings the cylinder's Y axis onto X.
    append(*m, *meshes::cylinder(radius, length, segments), place(vec3(0), {0, 0, 90}));
    return m;
}

// Angle 0 points along +Y and grows towards +Z.
vec3 radial(float angle, float r, float x) { return {x, r * std::cos(angle), r * std::sin(angle)}; }

} // namespace

DiskParams diskParams(int index) {
    // Nine slots per style give every disk its own (style, spoke count).
    DiskParams p;
    // Disk 20, for example, is style 2, slot 2. Reordering the DiskStyle values would change the
    // look of existing disk numbers.
    const int style = index / 9, k = index % 9;
    p.style = DiskStyle(style);
    p.spokes = (p.style == DiskStyle::Mesh ? 4 : 3) + k;
    // The remainders spread widths, twists and dishes over neighbouring disks without a table.
    // Widths run from 0.018 to 0.042 m, and disks with five spokes or fewer get 2 cm more.
    p.spokeWidth = 0.018f + 0.008f * float((index * 5) % 4) + (p.spokes <= 5 ? 0.02f : 0.0f);
    if (p.style == DiskStyle::Mesh) p.spokeWidth *= 0.6f;
    // From -18 to 18 degrees in steps of 9: disk 3 gives 21 % 5 = 1, so -9.
    p.twist = float((index * 7) % 5 - 2) * 9.0f;
    p.dishDepth = 0.012f + 0.012f * float((index / 2) % 4);
    p.chromeLip = index % 3 == 0;
    return p;
}

TyreParams tyreParams(int index) {
    static const TyreParams table[6] = {
        {0.20f, 0.012f, 0.003f, 0, 0, 0},       // slick with grooves
        {0.19f, 0.035f, 0.02f, 22, 2, 0},      // chunky off-road blocks
        {0.17f, 0.025f, 0.008f, 40, 3, 25},    // road, angled grooves
        {0.18f, 0.02f, 0.01f, 32, 2, 35},      // directional chevrons
        {0.16f, 0.03f, 0.007f, 48, 4, 0},      // narrow, fine blocks
        {0.22f, 0.022f, 0.012f, 30, 3, -20},   // wide sport
    };
    // A number outside the table gets the nearest end's tyre.
    return table[std::clamp(index, 0, 5)];
}

MeshPtr buildDiskMesh(const DiskParams& p) {
    auto m = emptyMesh();
    const float face = 0.06f, back = -0.07f;
    // A deeper dish sets the hub further back, so the spokes slope outwards to the rim.
    const float hubX = face - p.dishDepth;
    // Barrel: a thick-walled tube the tyre sits on, darker inside.
    append(*m, *revolveX({{back, 0.172f}, {face - 0.01f, 0.172f}, {face - 0.01f, kRimRadius}, {back, kRimRadius}, {back, 0.172f}}, 40), mat4(1), kShade);
    append(*m, *meshes::torus(0.183f, 0.011f, 40, 8), place({face, 0, 0}, {0, 0, 90}), p.chromeLip ? vec4(1.2f, 1.2f, 1.2f, 1) : kBright);
    append(*m, *axleCylinder(0.055f, 0.035f), place({hubX, 0, 0}), kBright);
    append(*m, *axleCylinder(0.03f, 0.045f), place({hubX + 0.008f, 0, 0}), kShade);
    // Four lugs when the spoke count divides by four, otherwise five: 8 spokes get 4, 6 spokes get
    // 5.
    const int lugs = p.spokes % 4 == 0 ? 4 : 5;
    for (int i = 0; i < lugs; ++i)
        append(*m, *axleCylinder(0.007f, 0.05f, 8), place(radial(glm::two_pi<float>() * i / lugs, 0.042f, hubX + 0.01f)), kDark);
    const float twist = glm::radians(p.twist);
    auto spoke = [&](float angle, float outerAngle, float width, vec4 color) {
        // The inner end at 0.045 lies within the hub's radius of 0.055, and the outer end at 0.176
        // within the lip ring, which starts at 0.172, so neither end shows as a cut.
        vec3 a = radial(angle, 0.045f, hubX + 0.005f), b = radial(outerAngle, 0.176f, face - 0.006f);
        // At right angles to both the spoke and the axle, that is, along the direction of
        // rotation. Adding X for the twist may leave a part along the spoke, which beam removes.
        vec3 side = glm::cross(b - a, vec3(1, 0, 0));
        // Twist turns the spoke's face around its own length.
        vec3 across = glm::normalize(side) * std::cos(twist) + vec3(1, 0, 0) * std::sin(twist);
        append(*m, *beam(a, b, width, 0.018f, across), mat4(1), color);
    };
    const float step = glm::two_pi<float>() / float(p.spokes);
    for (int i = 0; i < p.spokes; ++i) {
        float a = step * float(i);
        switch (p.style) {
        case DiskStyle::Spokes: spoke(a, a + twist * 0.4f, p.spokeWidth, kBright); break;
        case DiskStyle::Split:
            spoke(a, a - step * 0.12f, p.spokeWidth * 0.6f, kBright);
            spoke(a, a + step * 0.12f, p.spokeWidth * 0.6f, kBright);
            break;
        // The outer ends move by more than half a step, so neighbouring spokes cross. With 6
        // spokes one leans from 0 to 36 degrees and the next from 60 back to 24.
        case DiskStyle::Mesh:
            spoke(a, a + step * 0.6f, p.spokeWidth, kBright);
            spoke(a, a - step * 0.6f, p.spokeWidth, kBright);
            break;
        case DiskStyle::Turbine: spoke(a, a + step * 0.45f + twist, 0.01f + p.spokeWidth * 0.4f, kBright); break;
        case DiskStyle::Solid:
            // Round vents through a closed face.
            append(*m, *axleCylinder(0.022f + p.spokeWidth * 0.3f, 0.012f, 14), place(radial(a + step * 0.5f, 0.12f, face - p.dishDepth * 0.3f)),
                   kDark);
            break;
        }
    }
    if (p.style == DiskStyle::Turbine || p.style == DiskStyle::Solid) {
        // The closed face: a shallow cone from the hub to the rim.
        float x0 = hubX - 0.004f, x1 = face - 0.01f - (p.style == DiskStyle::Solid ? 0.0f : 0.01f);
        // A closed loop 1 cm thick whose first stretch runs towards +x, which makes revolveX face
        // it outwards. For Turbine the rim side sits another centimetre back, so that the blades
        // stand out from it.
        append(*m, *revolveX({{x0, 0.05f}, {x1, 0.176f}, {x1 - 0.01f, 0.176f}, {x0 - 0.01f, 0.05f}, {x0, 0.05f}}, 40), mat4(1),
               p.style == DiskStyle::Solid ? kBright : kShade);
    }
    m->markChanged();
    return m;
}

MeshPtr buildTyreMesh(const TyreParams& p) {
    auto m = emptyMesh();
    // outer is the ground between the blocks, one tread depth below the full radius. inner reaches
    // 1 cm below the rim's surface so that tyre and rim overlap.
    const float half = p.width * 0.5f, outer = kTyreRadius - p.treadDepth, inner = kRimRadius - 0.01f, sh = p.shoulder;
    // Cross-section: sidewall, rounded shoulder, tread, shoulder, sidewall, inside.
    std::vector<vec2> outline{{half - 0.01f, inner}};
    // A quarter circle in steps of 22.5 degrees, from the sidewall at x = half up to the tread at
    // x = half - sh. The next loop mirrors it down the other side, so x falls across the tread and
    // revolveX faces it outwards.
    for (int i = 0; i <= 4; ++i) {
        float a = glm::half_pi<float>() * float(i) / 4;
        outline.push_back({half - sh + sh * std::cos(a), outer - sh + sh * std::sin(a)});
    }
    for (int i = 0; i <= 4; ++i) {
        float a = glm::half_pi<float>() + glm::half_pi<float>() * float(i) / 4;
        outline.push_back({-half + sh + sh * std::cos(a), outer - sh + sh * std::sin(a)});
    }
    outline.push_back({-half + 0.01f, inner});
    outline.push_back(outline.front());
    append(*m, *revolveX(outline, 56), mat4(1), vec4(1));
    if (p.blocks == 0) {
        // A slick: two grooves show as darker rings.
        for (float x : {-half * 0.35f, half * 0.35f}) append(*m, *meshes::torus(kTyreRadius - 0.002f, 0.004f, 56, 6), place({x, 0, 0}, {0, 0, 90}), vec4(0.4f));
    }
    // The blocks share the flat width between the shoulders. Each row uses 80 per cent of its
    // strip, and the rest forms the grooves.
    const float usable = p.width - 2 * sh;
    for (int row = 0; row < p.rows; ++row) {
        float x = -usable * 0.5f + usable * (float(row) + 0.5f) / float(p.rows);
        float blockW = usable / float(p.rows) * 0.8f;
        // Blocks fill 60 per cent of the pitch round the tyre. The max avoids a division by zero
        // when there are no blocks.
        float blockL = glm::two_pi<float>() * kTyreRadius / float(std::max(p.blocks, 1)) * 0.6f;
        float angle = row % 2 == 0 ? p.chevron : -p.chevron;
        for (int b = 0; b < p.blocks; ++b) {
            // Every second row is shifted by half a pitch, so the blocks are staggered.
            float a = glm::two_pi<float>() * (float(b) + (row % 2) * 0.5f) / float(p.blocks);
            // Read from the last rotation back: the box is first turned about its own height by
            // the chevron angle, then swung round the axle, then moved out. At 1.6 tread depths
            // high and centred half a depth above the ground, it sinks 0.3 of a depth into the
            // tyre, so no gap opens under it on the curve.
            mat4 t = glm::translate(mat4(1), vec3(x, (outer + p.treadDepth * 0.5f) * std::cos(a), (outer + p.treadDepth * 0.5f) * std::sin(a)));
            t = glm::rotate(t, a, vec3(1, 0, 0));
            t = glm::rotate(t, glm::radians(angle), vec3(0, 1, 0));
            append(*m, *meshes::box({blockW, p.treadDepth * 1.6f, blockL}), t, vec4(1));
        }
    }
    m->markChanged();
    return m;
}

MeshPtr buildBrakeDiscMesh() {
    auto m = emptyMesh();
    append(*m, *axleCylinder(0.2f, 0.022f, 32), mat4(1), vec4(0.7f, 0.7f, 0.72f, 1));
    // The centre is narrower but thicker than the disc, so it stands out 9 mm on each side.
    append(*m, *axleCylinder(0.09f, 0.04f, 20), mat4(1), vec4(0.35f, 0.35f, 0.37f, 1));
    m->markChanged();
    return m;
}

MeshPtr buildCaliperMesh() {
    auto m = emptyMesh();
    // Built round its own origin; moving it out to the disc's edge is left to the caller.
    append(*m, *meshes::roundedBox({0.07f, 0.12f, 0.16f}, 0.025f, 3), mat4(1));
    m->markChanged();
    return m;
}

} // namespace zd::content
