/*
 * Paints the icons pixel by pixel into a transparent texture. For each pixel the painters work out
 * its place on the wheel or car, turn the distance to each shape's edge into a coverage with
 * cover, and blend the shapes from back to front, so the order of the blend calls decides what
 * hides what. finish then applies the texture and wraps it in a sprite.
 */
#include "content/cars/PartIcons.h"

#include <algorithm>
#include <cmath>

namespace zd::content {

namespace {

/// Angular distance to the nearest of `count` evenly spaced directions starting at `offset`.
float nearestSpoke(float angle, int count, float offset) {
    // With five spokes the step is 72 degrees, so an angle of 60 is 12 away from the next spoke.
    // atan2 also gives negative angles and fmod keeps the sign, hence the correction before the
    // minimum.
    float step = glm::two_pi<float>() / float(count);
    float d = std::fmod(angle - offset, step);
    if (d < 0) d += step;
    return std::min(d, step - d);
}

/// Soft edge: 1 inside, 0 outside, over about a pixel.
float cover(float signedDistancePx) { return std::clamp(0.5f - signedDistancePx, 0.0f, 1.0f); }

// Ordinary "over" blending with colours not multiplied by alpha, so the sum is divided by the new
// alpha. Half coverage over an empty pixel keeps the full colour at alpha 0.5, which avoids dark
// fringes at the edges.
void blend(Texture2D& t, int x, int y, vec4 c, float a) {
    if (a <= 0) return;
    vec4 old = t.getPixel(x, y);
    float outA = a * c.a + old.a * (1 - a * c.a);
    vec3 rgb = outA > 0 ? (vec3(c) * a * c.a + vec3(old) * old.a * (1 - a * c.a)) / outA : vec3(0);
    t.setPixel(x, y, vec4(rgb, outA));
}

SpritePtr finish(std::shared_ptr<Texture2D> tex, const std::string& name) {
    tex->apply();
    return Sprite::fromTexture(std::move(tex), name);
}

} // namespace

SpritePtr paintDiskIcon(const DiskParams& p, int size) {
    auto tex = std::make_shared<Texture2D>(size, size, vec4(0));
    // Radii are shares of R, which leaves a one-pixel margin. Dividing by px turns such a share
    // back into pixels for cover: at size 128, R is 63 and px is 1/63.
    const float R = size * 0.5f - 1, px = 1.0f / R;
    const float twist = glm::radians(p.twist) * 0.4f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            vec2 d = vec2(x + 0.5f, y + 0.5f) - vec2(size * 0.5f);
            float r = glm::length(d) / R, a = std::atan2(d.y, d.x);
            blend(*tex, x, y, {0.12f, 0.12f, 0.13f, 1}, cover((r - 1) / px));            // tyre
            blend(*tex, x, y, {0.3f, 0.3f, 0.32f, 1}, cover((r - 0.7f) / px));           // barrel
            float ring = std::abs(r - 0.66f) - 0.04f;
            blend(*tex, x, y, {0.92f, 0.92f, 0.95f, 1}, cover(ring / px));               // lip
            if (r < 0.64f && r > 0.15f) {
                // Runs from 0 at the hub to 1 at the lip, so an angle offset times along bends the
                // spoke gradually outwards. The factors 0.4, 0.12, 0.6 and 0.45 are the ones
                // buildDiskMesh uses for the spokes' outer ends; change them in both places.
                float along = (r - 0.15f) / 0.49f;
                // Scales metres to icon units: the spokes of the mesh end at 0.176 m, which falls
                // on the middle of the lip at 0.66.
                float width = p.spokeWidth / 0.176f * 0.66f;
                // Distance to the nearest spoke's centre line, as an arc length (angle times r).
                // Solid leaves it huge, so the spoke blend after the switch paints nothing there.
                float s = 1e9f;
                switch (p.style) {
                case DiskStyle::Spokes: s = nearestSpoke(a - twist * along, p.spokes, 0) * r; break;
                case DiskStyle::Split: {
                    float step = glm::two_pi<float>() / p.spokes;
                    s = std::min(nearestSpoke(a - step * 0.12f * along, p.spokes, 0), nearestSpoke(a + step * 0.12f * along, p.spokes, 0)) * r;
                    width *= 0.6f;
                    break;
                }
                case DiskStyle::Mesh: {
                    float step = glm::two_pi<float>() / p.spokes;
                    s = std::min(nearestSpoke(a - step * 0.6f * along, p.spokes, 0), nearestSpoke(a + step * 0.6f * along, p.spokes, 0)) * r;
                    break;
                }
                case DiskStyle::Turbine: {
                    float step = glm::two_pi<float>() / p.spokes;
                    blend(*tex, x, y, {0.55f, 0.55f, 0.58f, 1}, 1);
                    s = nearestSpoke(a - (step * 0.45f + twist) * along, p.spokes, 0) * r;
                    width = 0.03f;
                    break;
                }
                case DiskStyle::Solid: {
                    blend(*tex, x, y, {0.85f, 0.85f, 0.88f, 1}, 1);
                    float step = glm::two_pi<float>() / p.spokes;
                    // Distance to the nearest vent centre. The vents lie half a step off the spoke
                    // directions, as in the mesh.
                    float best = 1e9f;
                    for (int i = 0; i < p.spokes; ++i) {
                        float aa = step * (i + 0.5f);
                        best = std::min(best, glm::length(vec2(r * std::cos(a), r * std::sin(a)) - 0.44f * vec2(std::cos(aa), std::sin(aa))));
                    }
                    blend(*tex, x, y, {0.2f, 0.2f, 0.22f, 1}, cover((best - 0.08f - p.spokeWidth) / px));
                    break;
                }
                }
                blend(*tex, x, y, {0.95f, 0.95f, 0.97f, 1}, cover((s - width * 0.5f) / px));
            }
            // Painted after the spokes so that it covers their inner ends.
            blend(*tex, x, y, {0.8f, 0.8f, 0.83f, 1}, cover((r - 0.2f) / px));            // hub
            blend(*tex, x, y, {0.45f, 0.45f, 0.48f, 1}, cover((r - 0.09f) / px));
        }
    return finish(tex, "Disk");
}

SpritePtr paintTyreIcon(const TyreParams& p, int size) {
    auto tex = std::make_shared<Texture2D>(size, size, vec4(0));
    const float R = size * 0.5f - 1, px = 1.0f / R;
    const float inner = kRimRadius / kTyreRadius;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            vec2 d = vec2(x + 0.5f, y + 0.5f) - vec2(size * 0.5f);
            float r = glm::length(d) / R, a = std::atan2(d.y, d.x);
            // Three times the real tread depth, held between 4 and 12 per cent of the radius, so
            // that shallow treads still show and deep ones leave room for the sidewall.
            float treadIn = 1 - std::clamp(p.treadDepth / kTyreRadius * 3, 0.04f, 0.12f);
            float notch = 0;
            if (p.blocks > 0) {
                float step = glm::two_pi<float>() / p.blocks;
                // A fifth of the step on either side makes 40 per cent notch and 60 per cent
                // block, the same share of the pitch that buildTyreMesh gives a block.
                notch = nearestSpoke(a, p.blocks, 0) < step * 0.2f ? 1.0f : 0.0f;
            }
            float outer = notch > 0 ? treadIn : 1.0f;
            blend(*tex, x, y, {0.1f, 0.1f, 0.11f, 1}, cover((r - outer) / px));
            // Sidewall shading gets lighter towards the shoulder, the wider the tyre the broader the band.
            float band = std::clamp((r - inner) / (treadIn - inner), 0.0f, 1.0f);
            vec4 wall = glm::mix(vec4(0.16f, 0.16f, 0.17f, 1), vec4(0.28f, 0.28f, 0.3f, 1), band * (p.width / 0.22f));
            if (r < treadIn && r > inner) blend(*tex, x, y, wall, 1);
            blend(*tex, x, y, {0.35f, 0.35f, 0.37f, 1}, cover((r - inner) / px));
            // Clears the middle and leaves a thin rim edge 0.05 wide. setPixel is needed because
            // blend can add opacity but not take it away.
            if (r < inner - 0.05f) tex->setPixel(x, y, vec4(0));
        }
    return finish(tex, "Tyre");
}

SpritePtr paintCarIcon(const CarShape& s, vec4 body, int width, int height) {
    auto tex = std::make_shared<Texture2D>(width, height, vec4(0));
    // Side view: +z to the right, wheel centres at height 0.
    const float margin = 0.1f;
    // The width of the picture in metres, the larger of what the length and the height need. A 4.6
    // m car asks for 4.8 m; a roof at 1.1 m over wheels of 0.4 m asks for 1.7 m of height, or 3.4
    // m of width at 256 by 128, so the length wins.
    const float metres = std::max(s.length + 2 * margin, (s.cabinAt(0) - s.groundY() + 2 * margin) * width / float(height));
    const float scale = width / metres;
    auto toWorld = [&](int x, int y) {
        return vec2((x + 0.5f) / scale - metres * 0.5f, (y + 0.5f) / scale + s.groundY() - margin);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            vec2 w = toWorld(x, y);
            float z = w.x, h = w.y;
            if (std::abs(z) <= s.length * 0.5f) {
                // 0 where the body has its full width, rising towards 1 as the plan narrows at
                // nose and tail. It lowers the top by up to 0.15 m and lifts the underside by up
                // to 0.1 m, which rounds the corners in side view.
                float endDrop = std::max(0.0f, 1 - s.halfWidthAt(z) / (s.width * 0.5f));
                float top = s.topAt(z) - endDrop * 0.15f, bottom = s.bottomAt(z) + endDrop * 0.1f;
                if (h > bottom && h < top) blend(*tex, x, y, body, 1);
                // The cabin's front has the larger z. Only the part above the body top is painted:
                // glass, with the upper 6 cm and strips 10 cm wide at the pillars in body colour.
                if (z <= s.cabinFront() && z >= s.cabinBack() && h >= top && h < s.cabinAt(z)) {
                    bool roof = h > s.cabinAt(z) - 0.06f;
                    bool pillar = false;
                    for (float pz : s.pillars) pillar |= std::abs(z - pz) < 0.05f;
                    blend(*tex, x, y, roof || pillar ? body : vec4(0.25f, 0.33f, 0.42f, 1), 1);
                }
            }
            // The wheels come last, over the body. r is a share of the wheel radius, so it is
            // multiplied back to metres and then to pixels for cover.
            for (float axle : {s.frontAxle(), s.rearAxle()}) {
                float r = glm::length(vec2(z - axle, h)) / s.wheelRadius;
                blend(*tex, x, y, {0.08f, 0.08f, 0.09f, 1}, cover((r - 1) * s.wheelRadius * scale));
                blend(*tex, x, y, {0.78f, 0.78f, 0.8f, 1}, cover((r - 0.66f) * s.wheelRadius * scale));
            }
        }
    return finish(tex, s.name);
}

} // namespace zd::content
