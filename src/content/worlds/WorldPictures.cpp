/*
 * Paints a small perspective view of a world on the CPU, without building its scene. The
 * description is read when the picture is requested, the terrain is generated from the same seed
 * at a coarser cell size, and the roads are laid on it. Sky, ground and props are then drawn in
 * that order into one texture. Ground and props share a depth buffer, so the ground pass must
 * finish before the props are tested against it.
 */
#include "content/worlds/WorldPictures.h"

#include "content/worlds/HeightGrid.h"
#include "content/worlds/RoadNetwork.h"
#include "content/worlds/TerrainMeshes.h"
#include "content/worlds/TerrainShaper.h"
#include "content/worlds/WorldDescription.h"
#include "content/worlds/WorldScenes.h"
#include "platform/core/Log.h"
#include "platform/core/ResourceStore.h"
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace ZantorGames {
namespace {

using zd::vec2;
using zd::vec3;
using zd::vec4;

constexpr int kWidth = 384, kHeight = 216;
constexpr float kEyeHeight = 45;     ///< metres above the highest ground near the start: a view over it
constexpr float kFar = 900;          ///< metres to the horizon drawn
// Focal length in pixels, 345.6, which makes the view about 58 degrees wide.
constexpr float kFocal = kWidth * 0.9f;
// Added to the slope of each projected point, which moves the picture up by about 41 rows.
constexpr float kPitch = 0.12f;      ///< looking a little down

/// The ground's own colour (height bands, rock on slopes), blended between the four samples around `p`.
vec3 groundColour(const HeightGrid& grid, const TerrainDesc& terrain, vec2 p) {
    // Stopping at the last sample but one keeps the neighbour at +1 inside the grid: with 101
    // samples the cell index ends at 99 and the blend reads 99 and 100.
    vec2 cell = glm::clamp((p - grid.origin()) / grid.cell(), vec2(0), vec2(float(grid.samples() - 2)));
    int i = int(cell.x), j = int(cell.y);
    vec2 f = cell - vec2(float(i), float(j));
    auto at = [&](int di, int dj) { return vec3(TerrainMeshes::colorAt(grid, terrain, i + di, j + dj)); };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), f.x), glm::mix(at(0, 1), at(1, 1), f.x), f.y);
}

/// The world's props as their parts' boxes seen from the eye, behind nearer ground hidden.
/// Scattered ones are placed like the builder places them, if not at the same spots.
template <typename Project, typename Colour>
void paintProps(const WorldDescription& w, const HeightGrid& grid, const RoadNetwork& roads, Project project,
                Colour colourOf, std::vector<float>& depth, zd::Texture2D& tex) {
    struct Placed {
        const PropKindDesc* kind;
        vec3 at;
        float yaw, scale;
    };
    std::vector<Placed> props;
    // Seeding from the world gives the same scatter whenever its picture is painted.
    std::mt19937 rng(w.seed);
    std::uniform_real_distribution<float> u01(0, 1);
    // Scatter stays half an edge width inside the border: size 1000 with an edge of 100 gives
    // coordinates from -450 to 450.
    const float half = grid.size() * 0.5f - w.terrain.edgeWidth * 0.5f;
    auto kindOf = [&](const std::string& name) -> const PropKindDesc* {
        for (const auto& k : w.kinds)
            if (k.name == name) return &k;
        return nullptr;
    };
    for (const PlacementDesc& p : w.placements) {
        const PropKindDesc* kind = kindOf(p.kind);
        // A placement naming an unknown kind is skipped, and the rest are still painted.
        if (!kind) continue;
        for (vec3 a : p.at) props.push_back({kind, vec3(a.x, grid.sample(a.x, a.y), a.y), a.z, 1});
        if (p.road >= 0 && p.road < roads.roadCount()) {
            const auto& samples = roads.samples(p.road);
            // A spacing of 10 takes every fifth sample. The minimum of 1 keeps the loop advancing
            // when the spacing is very small.
            for (size_t i = 0; i < samples.size(); i += size_t(std::max(1, int(p.spacing / 2)))) {
                // The tangent turned a quarter to its right, so a positive offset lies on the
                // right of the road and a negative one on the left.
                const vec2 at = samples[i].at + vec2(samples[i].tangent.y, -samples[i].tangent.x) * p.offset;
                props.push_back({kind, vec3(at.x, grid.sample(at.x, at.y), at.y), 0, p.minScale});
            }
        }
        // At most 600 tries per placement; a rejected spot is not tried again, so fewer props may
        // appear.
        for (int k = 0; k < std::min(p.scatter, 600); ++k) {
            vec2 at(-half + 2 * half * u01(rng), -half + 2 * half * u01(rng));
            if (p.nearRoad > 0 && roads.roadCount() > 0) {
                // The modulo catches a random value that rounds up to 1, which would otherwise
                // index one past the end.
                const auto& samples = roads.samples(int(u01(rng) * float(roads.roadCount())) % roads.roadCount());
                const RoadSample& rs = samples[size_t(u01(rng) * float(samples.size())) % samples.size()];
                // Either side of the road, from 8 beyond the clearance up to a further nearRoad. A
                // clearance of 4 and nearRoad of 20 give 12 to 32.
                const float off = (u01(rng) < 0.5f ? -1.0f : 1.0f) * (p.roadClearance + 8 + u01(rng) * p.nearRoad);
                at = rs.at + vec2(rs.tangent.y, -rs.tangent.x) * off;
            }
            // Tested even for spots chosen beside a road, since they may fall on another one.
            if (roads.edgeDistance(at.x, at.y) < p.roadClearance) continue;
            props.push_back({kind, vec3(at.x, grid.sample(at.x, at.y), at.y), u01(rng) * 360,
                             p.minScale + (p.maxScale - p.minScale) * u01(rng)});
        }
    }
    const vec3 light = glm::normalize(vec3(0.4f, 0.8f, 0.3f));
    for (const Placed& pr : props)
        for (const PartDesc& part : pr.kind->parts) {
            const float yaw = glm::radians(pr.yaw);
            const vec3 off = part.offset * pr.scale;
            // Turns the part's offset about the vertical by the prop's yaw, then lowers the result
            // by the kind's sink.
            const vec3 centre = pr.at + vec3(off.x * std::cos(yaw) + off.z * std::sin(yaw), off.y,
                                             -off.x * std::sin(yaw) + off.z * std::cos(yaw)) - vec3(0, pr.kind->sink, 0);
            float d = 0;
            const vec2 c = project(centre, d);
            // Drops parts behind the eye or very close to it, where dividing by the distance would
            // give useless or huge sizes.
            if (d < 5 || d > kFar) continue;
            const vec3 size = part.size * pr.scale;
            // Half sizes in pixels: a part 4 wide at distance 100 gets 2 / 100 * 345.6, about 6.9.
            // The larger horizontal side is used whatever the yaw.
            const float hw = std::max(size.x, size.z) * 0.5f / d * kFocal, hh = size.y * 0.5f / d * kFocal;
            if (hw < 0.3f && hh < 0.3f) continue;
            const vec3 colour = colourOf(part.material) * (0.75f + 0.3f * light.y);
            for (int y = std::max(0, int(c.y - hh)); y <= std::min(kHeight - 1, int(c.y + hh)); ++y)
                for (int x = std::max(0, int(c.x - hw)); x <= std::min(kWidth - 1, int(c.x + hw)); ++x) {
                    float& z = depth[size_t(y) * kWidth + size_t(x)];
                    // Keeps whatever is nearer, be it ground or an earlier part, so the props need
                    // no sorting.
                    if (z <= d) continue;
                    // Round shapes keep round: corners of the box left out.
                    if (part.shape == "sphere" || part.shape == "cone") {
                        // Pixel position relative to the centre, about -1 to 1 both ways. A sphere
                        // keeps the unit circle; a cone keeps full width at the bottom (fy -1) and
                        // narrows to nothing at the top (fy 1).
                        const float fx = (float(x) - c.x) / std::max(hw, 0.5f), fy = (float(y) - c.y) / std::max(hh, 0.5f);
                        if (part.shape == "sphere" ? fx * fx + fy * fy > 1 : std::abs(fx) > (1 - fy) * 0.5f) continue;
                    }
                    z = d;
                    const float up = (float(y) - (c.y - hh)) / std::max(2 * hh, 1.0f); // lit from above
                    tex.setPixel(x, y, vec4(glm::clamp(colour * (0.8f + 0.3f * up), 0.0f, 1.0f), 1));
                }
        }
}

/// A column-by-column height-field march: near ground first, each column filled upwards.
std::shared_ptr<zd::Sprite> paint(const WorldDescription& w) {
    TerrainDesc coarse = w.terrain;
    coarse.cellSize = std::max(coarse.cellSize, 8.0f); // a picture needs no finer ground
    HeightGrid grid = TerrainShaper::generate(coarse, w.seed);
    RoadNetwork roads;
    roads.build(w.roads, grid);
    auto colourOf = [&](const std::string& material) {
        for (const MaterialDesc& m : w.materials)
            if (m.name == material) return vec3(m.color);
        return vec3(0.5f);
    };

    // Without a start marker the view is taken from the origin, facing along +z.
    vec2 eye2 = w.markers.hasStart ? vec2(w.markers.start.at.x, w.markers.start.at.y) : vec2(0);
    float yaw = glm::radians(w.markers.hasStart ? w.markers.start.at.z : 0.0f);
    vec2 forward(std::sin(yaw), std::cos(yaw));
    vec2 right(forward.y, -forward.x);
    // Step back along the road and rise over whatever stands close, so the picture shows the land.
    eye2 -= forward * 60.0f;
    float nearTop = grid.sample(eye2.x, eye2.y);
    // Takes the highest of 20 points over the first 152 units ahead, so a hill there cannot rise
    // above the eye.
    for (float d = 0; d < 160; d += 8) nearTop = std::max(nearTop, grid.sample(eye2.x + forward.x * d, eye2.y + forward.y * d));
    float eyeY = nearTop + kEyeHeight;
    const LookDesc& look = w.look;
    const float horizon = kHeight * 0.58f;
    vec3 sun = glm::normalize(vec3(0.4f, 0.8f, 0.3f));

    auto tex = std::make_shared<zd::Texture2D>(kWidth, kHeight);
    // The huge starting depth leaves the sky behind everything.
    std::vector<float> depth(size_t(kWidth) * kHeight, 1e9f);
    // Returns the pixel and writes the distance along the view direction to d. The caller must
    // reject a d that is zero or negative before using the pixel.
    auto project = [&](vec3 p, float& d) {
        const vec2 rel = vec2(p.x, p.z) - eye2;
        d = glm::dot(rel, forward);
        const float side = glm::dot(rel, right);
        return vec2(kWidth * 0.5f + side / d * kFocal, horizon + ((p.y - eyeY) / d + kPitch) * kFocal);
    };
    for (int x = 0; x < kWidth; ++x) {
        for (int y = 0; y < kHeight; ++y) {
            // Texture rows run bottom-up; the sky fades from its top colour to the horizon.
            float up = std::clamp((y - horizon) / (kHeight - horizon), 0.0f, 1.0f);
            tex->setPixel(x, y, vec4(glm::mix(look.skyHorizon, look.skyTop, std::sqrt(up)), 1));
        }
        float across = (x - kWidth * 0.5f) / kFocal;
        vec2 dir = glm::normalize(forward + right * across);
        int filled = 0; // rows drawn from the bottom
        // Steps grow by 1.2 percent, fine near the eye and coarse far away, so reaching 900 takes
        // about 450 of them. A column ends early when it is full or leaves the grid.
        for (float d = 4; d < kFar && filled < kHeight; d *= 1.012f) {
            vec2 p = eye2 + dir * d;
            if (!grid.contains(p.x, p.y)) break;
            float h = grid.sample(p.x, p.y);
            int row = int(horizon + ((h - eyeY) / d + kPitch) * kFocal);
            // Ground that projects no higher than what is already drawn is hidden by nearer
            // ground.
            if (row <= filled) continue;
            vec3 c = groundColour(grid, coarse, p);
            if (const float edge = roads.edgeDistance(p.x, p.y); edge < 0.5f) {
                // The road nearest this spot paints it.
                float best = 1e9f;
                vec3 roadColour(0.4f);
                // Road r of the network is taken to be entry r of the description, so the two must
                // keep the same order.
                for (int r = 0; r < roads.roadCount(); ++r)
                    for (const RoadSample& rs : roads.samples(r))
                        if (float dd = glm::length(rs.at - p); dd < best) best = dd, roadColour = colourOf(w.roads[size_t(r)].material);
                c = roadColour;
            }
            vec3 n = grid.normal(p.x, p.y);
            // Brightness runs from 0.65 facing away from the sun to 1.1 facing it.
            c *= 0.65f + 0.45f * std::max(glm::dot(n, sun), 0.0f);
            // A picture is a clear day: the world's fog, pushed back.
            float fog = std::clamp((d - 2.5f * look.fogStart) / std::max(2.5f * (look.fogEnd - look.fogStart), 1.0f), 0.0f, 1.0f);
            // Fog from 100 to 500 starts here at 250 and would be full at 1250, past the distance
            // drawn.
            c = glm::mix(c, look.fogColor, fog);
            for (int r = filled; r < std::min(row, kHeight); ++r) {
                tex->setPixel(x, r, vec4(glm::clamp(c, 0.0f, 1.0f), 1));
                // Stores the ground's distance for the prop pass.
                depth[size_t(r) * kWidth + size_t(x)] = d;
            }
            filled = std::min(row, kHeight);
        }
    }
    paintProps(w, grid, roads, project, colourOf, depth, *tex);
    tex->apply();
    return zd::Sprite::fromTexture(tex, w.name);
}

} // namespace

void registerWorldPictures(zd::ResourceStore& resources, const std::filesystem::path& assetDir) {
    for (std::string_view name : kWorldSceneNames) {
        std::filesystem::path file = worldFile(assetDir, name);
        // The path is captured by value because the loader runs after this loop has ended. An
        // unreadable file is logged and gives no sprite.
        resources.registerAsset<zd::Sprite>("UI/Worlds/" + std::string(name), [file]() -> std::shared_ptr<zd::Sprite> {
            auto world = readWorldDescription(file);
            if (!world) {
                zd::log::error("World picture: {}", world.error());
                return nullptr;
            }
            return paint(*world);
        });
    }
}

} // namespace ZantorGames
