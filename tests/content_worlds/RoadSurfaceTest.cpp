// Roads as a driver meets them: where two roads cross, the ground has no step; seen
// from above, nothing of the ground's colour shows inside a road.
#include "content/worlds/WorldBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"

#include <gtest/gtest.h>

namespace ZantorGames {
namespace {

using zd::vec2;
using zd::vec3;

/// Green hills with two paved roads crossing on a slope, each smoothed its own way.
WorldDescription crossingWorld() {
    const auto json = nlohmann::json::parse(R"({
      "name": "Crossing", "seed": 5,
      "terrain": {"size": 600, "cellSize": 4, "edgeWidth": 40, "edgeHeight": 10,
                  "noise": [{"octaves": 3, "frequency": 0.008, "amplitude": 30}],
                  "colors": [{"height": -50, "color": [0.2, 0.6, 0.15]}, {"height": 80, "color": [0.25, 0.65, 0.2]}],
                  "slopeColor": [0.2, 0.55, 0.15]},
      "roads": [{"points": [[-220, -20], [0, 0], [220, 30]], "width": 10, "material": "asphalt", "surface": "paved",
                 "lineMaterial": "line"},
                {"points": [[-30, -220], [0, 0], [40, 220]], "width": 9, "material": "asphalt", "surface": "paved",
                 "smoothing": 120}],
      "materials": [{"name": "asphalt", "color": [0.3, 0.3, 0.32]}, {"name": "line", "color": [0.9, 0.9, 0.9]},
                    {"name": "ramp"}, {"name": "marker"}, {"name": "ice"}, {"name": "barrier"}, {"name": "platform"}],
      "look": {"fogStart": 900, "fogEnd": 1000, "clouds": 0}
    })");
    auto w = parseWorldDescription(json, "Crossing.json");
    if (!w.ok()) ADD_FAILURE() << w.error();
    return w.ok() ? *w : WorldDescription{};
}

TEST(RoadSurface, CrossingRoadsMeetWithoutAStep) {
    WorldBuilder b(crossingWorld());
    ASSERT_FALSE(b.world().roads.empty());
    b.shapeGround();
    ASSERT_EQ(b.roads().roadCount(), 2);
    // Along each road through the crossing and across it, the ground rises no more than a kerb.
    int checked = 0;
    for (int r = 0; r < 2; ++r)
        for (const RoadSample& s : b.roads().samples(r)) {
            if (glm::length(s.at) > 30) continue;
            const vec2 side(s.tangent.y, -s.tangent.x);
            for (float off = -4; off <= 4; off += 2) {
                const vec2 p = s.at + side * off;
                // Half a metre on: a steep approach rises under 0.2 m there, a step far more.
                const vec2 on = p + s.tangent * 0.5f;
                const float h0 = b.groundAt(p.x, p.y), h1 = b.groundAt(on.x, on.y);
                const float h2 = b.groundAt(p.x + side.x, p.y + side.y);
                EXPECT_LT(std::abs(h1 - h0), 0.2f) << "road " << r << " steps at " << p.x << ", " << p.y;
                EXPECT_LT(std::abs(h2 - h0), 0.25f) << "road " << r << " tilts at " << p.x << ", " << p.y;
                ++checked;
            }
        }
    EXPECT_GT(checked, 40);
}

/// Reads as ground: clearly greener than it is red or blue.
bool grassy(const uint8_t* px) { return px[1] > px[0] + 18 && px[1] > px[2] + 18; }

TEST(RoadSurfaceRender, NoGroundShowsInsideARoadSeenFromAbove) {
    zd::Engine engine;
    zd::PhysicsWorld::install(engine);
    auto r = zd::GlRenderer::create({.width = 640, .height = 640, .hidden = true, .vsync = false});
    if (!r) GTEST_SKIP() << "no OpenGL here: " << r.error();
    zd::GlRenderer* renderer = engine.addSystem(std::move(*r));
    zd::QualitySettings::setLevel(2);
    WorldBuilder b(crossingWorld());
    ASSERT_FALSE(b.world().roads.empty());
    b.buildAll();
    zd::RenderSettings::current().fog = false;
    auto* cam = zd::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    auto* c = cam->addComponent<zd::Camera>();
    c->fieldOfView = 40;
    const float ground = b.groundAt(0, 0);
    cam->transform().setPosition(vec3(0.01f, ground + 60, 0));
    cam->transform().lookAt(vec3(0, ground, 0));
    engine.runFrames(3);
    int w = 0, h = 0;
    const auto px = renderer->readPixels(w, h);
    ASSERT_EQ(w, 640);

    int inside = 0, green = 0, outsideGreen = 0;
    for (int road = 0; road < 2; ++road)
        for (const RoadSample& s : b.roads().samples(road)) {
            const vec2 side(s.tangent.y, -s.tangent.x);
            const float half = b.world().roads[size_t(road)].width * 0.5f;
            for (float off = -half + 0.3f; off <= half - 0.3f; off += 0.7f) {
                const vec2 p = s.at + side * off;
                const vec3 sp = c->worldToScreenPoint(vec3(p.x, b.groundAt(p.x, p.y), p.y));
                if (sp.z <= 0 || sp.x < 1 || sp.y < 1 || sp.x >= w - 1 || sp.y >= h - 1) continue;
                ++inside;
                green += grassy(&px[(size_t(sp.y) * size_t(w) + size_t(sp.x)) * 4]);
            }
            // Beyond the shoulders the ground is there to be seen (the check can tell grass).
            const vec2 q = s.at + side * (half + 8);
            const vec3 sq = c->worldToScreenPoint(vec3(q.x, b.groundAt(q.x, q.y), q.y));
            if (sq.z > 0 && sq.x >= 1 && sq.y >= 1 && sq.x < w - 1 && sq.y < h - 1)
                outsideGreen += grassy(&px[(size_t(sq.y) * size_t(w) + size_t(sq.x)) * 4]);
        }
    EXPECT_GT(inside, 300) << "the roads are not in view";
    EXPECT_GT(outsideGreen, 20) << "the ground beside the roads does not read as grass";
    EXPECT_EQ(green, 0) << green << " of " << inside << " road pixels show the ground";
}

} // namespace
} // namespace ZantorGames
