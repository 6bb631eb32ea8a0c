#include "content/worlds/WorldPictures.h"

#include "content/worlds/HeightGrid.h"
#include "content/worlds/TerrainMeshes.h"
#include "content/worlds/TerrainShaper.h"
#include "content/worlds/WorldDescription.h"
#include "content/worlds/WorldScenes.h"
#include "platform/core/Log.h"
#include "platform/core/ResourceStore.h"
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace ZantorGames {
namespace {

using zd::vec2;
using zd::vec3;
using zd::vec4;

constexpr int kWidth = 384, kHeight = 216;
constexpr float kEyeHeight = 45;     ///< metres above the highest ground near the start: a view over it
constexpr float kFar = 900;          ///< metres to the horizon drawn
constexpr float kFocal = kWidth * 0.9f;
constexpr float kPitch = 0.12f;      ///< looking a little down

/// The ground's own colour (height bands, rock on slopes), blended between the four samples around `p`.
vec3 groundColour(const HeightGrid& grid, const TerrainDesc& terrain, vec2 p) {
    vec2 cell = glm::clamp((p - grid.origin()) / grid.cell(), vec2(0), vec2(float(grid.samples() - 2)));
    int i = int(cell.x), j = int(cell.y);
    vec2 f = cell - vec2(float(i), float(j));
    auto at = [&](int di, int dj) { return vec3(TerrainMeshes::colorAt(grid, terrain, i + di, j + dj)); };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), f.x), glm::mix(at(0, 1), at(1, 1), f.x), f.y);
}

/// A column-by-column height-field march: near ground first, each column filled upwards.
std::shared_ptr<zd::Sprite> paint(const WorldDescription& w) {
    TerrainDesc coarse = w.terrain;
    coarse.cellSize = std::max(coarse.cellSize, 8.0f); // a picture needs no finer ground
    HeightGrid grid = TerrainShaper::generate(coarse, w.seed);

    vec2 eye2 = w.markers.hasStart ? vec2(w.markers.start.at.x, w.markers.start.at.y) : vec2(0);
    float yaw = glm::radians(w.markers.hasStart ? w.markers.start.at.z : 0.0f);
    vec2 forward(std::sin(yaw), std::cos(yaw));
    vec2 right(forward.y, -forward.x);
    // Step back along the road and rise over whatever stands close, so the picture shows the land.
    eye2 -= forward * 60.0f;
    float nearTop = grid.sample(eye2.x, eye2.y);
    for (float d = 0; d < 160; d += 8) nearTop = std::max(nearTop, grid.sample(eye2.x + forward.x * d, eye2.y + forward.y * d));
    float eyeY = nearTop + kEyeHeight;
    const LookDesc& look = w.look;
    const float horizon = kHeight * 0.58f;
    vec3 sun = glm::normalize(vec3(0.4f, 0.8f, 0.3f));

    auto tex = std::make_shared<zd::Texture2D>(kWidth, kHeight);
    for (int x = 0; x < kWidth; ++x) {
        for (int y = 0; y < kHeight; ++y) {
            // Texture rows run bottom-up; the sky fades from its top colour to the horizon.
            float up = std::clamp((y - horizon) / (kHeight - horizon), 0.0f, 1.0f);
            tex->setPixel(x, y, vec4(glm::mix(look.skyHorizon, look.skyTop, std::sqrt(up)), 1));
        }
        float across = (x - kWidth * 0.5f) / kFocal;
        vec2 dir = glm::normalize(forward + right * across);
        int filled = 0; // rows drawn from the bottom
        for (float d = 4; d < kFar && filled < kHeight; d *= 1.012f) {
            vec2 p = eye2 + dir * d;
            if (!grid.contains(p.x, p.y)) break;
            float h = grid.sample(p.x, p.y);
            int row = int(horizon + ((h - eyeY) / d + kPitch) * kFocal);
            if (row <= filled) continue;
            vec3 c = groundColour(grid, coarse, p);
            vec3 n = grid.normal(p.x, p.y);
            c *= 0.65f + 0.45f * std::max(glm::dot(n, sun), 0.0f);
            // A picture is a clear day: the world's fog, pushed back.
            float fog = std::clamp((d - 2.5f * look.fogStart) / std::max(2.5f * (look.fogEnd - look.fogStart), 1.0f), 0.0f, 1.0f);
            c = glm::mix(c, look.fogColor, fog);
            for (int r = filled; r < std::min(row, kHeight); ++r) tex->setPixel(x, r, vec4(glm::clamp(c, 0.0f, 1.0f), 1));
            filled = std::min(row, kHeight);
        }
    }
    tex->apply();
    return zd::Sprite::fromTexture(tex, w.name);
}

} // namespace

void registerWorldPictures(zd::ResourceStore& resources, const std::filesystem::path& assetDir) {
    for (std::string_view name : kWorldSceneNames) {
        std::filesystem::path file = worldFile(assetDir, name);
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
