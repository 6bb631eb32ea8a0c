// Procedural meshes: indices in range, every triangle wound so that its face points
// the way its normals do (the renderer culls by winding), and the expected extents.
#include "platform/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace zd {
namespace {

// Runs one parameterised check over a table of shapes, then looks closer at extrusion caps and
// height fields. Each table row holds a callback that builds the mesh and the two corners its
// bounds must reach; the callback runs inside the test body, so a row costs nothing until its test
// runs. The star outline serves both the table and the cap area test.
struct ShapeCase {
    const char* name;
    std::function<MeshPtr()> build;
    vec3 min, max;
};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, WindingFollowsNormalsAndBoundsMatch) {
    MeshPtr m = GetParam().build();
    ASSERT_FALSE(m->indices.empty());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    ASSERT_EQ(m->normals.size(), m->positions.size());
    int wrong = 0;
    for (size_t i = 0; i < m->indices.size(); i += 3) {
        uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
        // Stops the test before a bad index is used to read positions or normals below.
        ASSERT_LT(std::max({a, b, c}), m->positions.size());
        vec3 face = glm::cross(m->positions[b] - m->positions[a], m->positions[c] - m->positions[a]);
        // The summed vertex normals stand for the direction of the whole triangle, which matters
        // on curved shapes where the three differ. A triangle with no area has a zero cross
        // product, so it counts as wrong too.
        wrong += glm::dot(face, m->normals[a] + m->normals[b] + m->normals[c]) <= 0;
    }
    EXPECT_EQ(wrong, 0);
    for (const vec3& n : m->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-3);
    const Bounds& b = m->bounds();
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(b.min[k], GetParam().min[k], 1e-3) << "axis " << k;
        EXPECT_NEAR(b.max[k], GetParam().max[k], 1e-3) << "axis " << k;
    }
}

const std::vector<vec2> kStar = {{0, 1}, {0.25f, 0.3f}, {1, 0.3f}, {0.4f, -0.15f}, {0.6f, -0.9f},
                                 {0, -0.45f}, {-0.6f, -0.9f}, {-0.4f, -0.15f}, {-1, 0.3f}, {-0.25f, 0.3f}};

// The extents show how sizes are read: the cylinder's height 2 gives y from -1 to 1, the capsule's
// 3 includes its round ends, and the torus reaches 1 + 0.25 = 1.25 from its axis.
INSTANTIATE_TEST_SUITE_P(
    Builders, MeshShapes,
    ::testing::Values(
        ShapeCase{"Box", [] { return meshes::box({2, 1, 4}); }, {-1, -0.5f, -2}, {1, 0.5f, 2}},
        ShapeCase{"RoundedBox", [] { return meshes::roundedBox({2, 1, 4}, 0.3f); }, {-1, -0.5f, -2}, {1, 0.5f, 2}},
        ShapeCase{"Cylinder", [] { return meshes::cylinder(0.5f, 2, 32); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        ShapeCase{"Disc", [] { return meshes::disc(1, 32); }, {-1, 0, -1}, {1, 0, 1}},
        ShapeCase{"Sphere", [] { return meshes::sphere(1, 32, 16); }, {-1, -1, -1}, {1, 1, 1}},
        ShapeCase{"Capsule", [] { return meshes::capsule(0.5f, 3, 16, 8); }, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
        ShapeCase{"Torus", [] { return meshes::torus(1, 0.25f, 32, 12); }, {-1.25f, -0.25f, -1.25f}, {1.25f, 0.25f, 1.25f}},
        ShapeCase{"ExtrudedStar", [] { return meshes::extrude(kStar, 0.5f); }, {-1, -0.9f, -0.25f}, {1, 1, 0.25f}},
        ShapeCase{"ClockwiseOutline", [] { return meshes::extrude({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2); },
                  {0, 0, -1}, {1, 1, 1}},
        ShapeCase{"Plane", [] { return meshes::plane({4, 2}); }, {-2, 0, -1}, {2, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilder, ExtrusionCapsCoverTheConcaveOutlineExactly) {
    MeshPtr m = meshes::extrude(kStar, 1);
    float capArea = 0;
    for (size_t i = 0; i < m->indices.size(); i += 3) {
        vec3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]], c = m->positions[m->indices[i + 2]];
        // Depth 1 is centred on z = 0, so the front cap lies at 0.5, and side walls fail the test
        // because they also have corners at -0.5. Areas are added unsigned: overlapping triangles
        // push the sum above the outline's area and gaps pull it below.
        if (a.z > 0.49f && b.z > 0.49f && c.z > 0.49f) capArea += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    float area = 0; // shoelace
    for (size_t i = 0; i < kStar.size(); ++i) {
        vec2 p = kStar[i], q = kStar[(i + 1) % kStar.size()];
        area += 0.5f * (p.x * q.y - q.x * p.y);
    }
    EXPECT_NEAR(capArea, std::abs(area), 1e-4); // the star is listed clockwise
}

TEST(MeshBuilder, HeightFieldFollowsTheHeightFunction) {
    // 5 by 3 samples make 15 vertices and 4 x 2 cells of two triangles. At the last corner u * v =
    // 1, which the size scales to y = 2, while the colour callback gets the unscaled 1.
    MeshPtr m = meshes::heightField(5, 3, {8, 2, 4}, [](float u, float v) { return u * v; },
                                    [](float h) { return vec4(h, 0, 0, 1); });
    ASSERT_EQ(m->positions.size(), 15u);
    EXPECT_EQ(m->triangleCount(), 4u * 2u * 2u);
    EXPECT_EQ(m->positions.back(), vec3(8, 2, 4));
    EXPECT_EQ(m->colors.back(), vec4(1, 0, 0, 1));
    // Vertex 7 is the middle of the grid, with neighbours on every side.
    EXPECT_GT(m->normals[7].y, 0.5f); // faces up on a gentle slope
}

} // namespace
} // namespace zd
