/*
 * Checks the rotation, angle and smoothing helpers against hand-computed values. Vectors and
 * rotations are compared within a tolerance, since their results pass through trigonometry and
 * rounding.
 */
#include "platform/core/Math.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

void expectNear(vec3 a, vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class EulerRoundTrip : public ::testing::TestWithParam<vec3> {};

TEST_P(EulerRoundTrip, ToEulerInvertsEulerDegrees) {
    const vec3 e = GetParam();
    const vec3 back = toEulerDegrees(eulerDegrees(e));
    // Compare rotations, not angles: wrapping to [0, 360) is allowed.
    const quat a = eulerDegrees(e), b = eulerDegrees(back);
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << back.x << " " << back.y << " " << back.z;
    // A yaw of -45, for example, has to come back as an equivalent angle such as 315.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(back[i], 0.0f);
        EXPECT_LT(back[i], 360.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Core, EulerRoundTrip,
                         ::testing::Values(vec3(0), vec3(0, 90, 0), vec3(0, -45, 0), vec3(30, 0, 0), vec3(0, 0, 20),
                                           vec3(10, 200, 5), vec3(-30, 45, 60), vec3(89, 10, 0)));

TEST(Math, AxesFollowTheWorldConvention) {
    // Positive yaw turns forward toward right; positive pitch tips forward down.
    expectNear(eulerDegrees(0, 90, 0) * axis::forward, axis::right);
    expectNear(eulerDegrees(90, 0, 0) * axis::forward, -axis::up);
    expectNear(lookRotation(axis::right) * axis::forward, axis::right);
    expectNear(lookRotation(axis::right) * axis::up, axis::up);
    expectNear(lookRotation(vec3(0, 0, -3)) * axis::forward, -axis::forward);
    expectNear(lookRotation(axis::up) * axis::forward, axis::up); // forward along up still works
    // A zero vector has no direction, so the result falls back to the identity.
    EXPECT_EQ(lookRotation(vec3(0)), kIdentity);
}

TEST(Math, AnglesAndInterpolation) {
    // Goes the short way round: from 350 to 10 is +20, and half of that gives 360, which is not
    // wrapped to 0.
    EXPECT_FLOAT_EQ(lerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(lerpAngle(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(repeat(-10, 360), 350);
    EXPECT_FLOAT_EQ(inverseLerp(10, 20, 15), 0.5f);
    // An empty range gives 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(inverseLerp(10, 10, 15), 0);
    EXPECT_NEAR(signedAngle(axis::forward, axis::right, axis::up), 90, 1e-4f);
    EXPECT_NEAR(signedAngle(axis::right, axis::forward, axis::up), -90, 1e-4f);
    EXPECT_FLOAT_EQ(moveTowards(0.0f, 10.0f, 3.0f), 3);
    // A step of 3 from 9 would reach 12, so it stops at the target.
    EXPECT_FLOAT_EQ(moveTowards(9.0f, 10.0f, 3.0f), 10);
    expectNear(moveTowards(vec3(0), vec3(10, 0, 0), 4), vec3(4, 0, 0));
}

TEST(Math, SmoothDampSettlesWithoutOvershoot) {
    float x = 0, v = 0, peak = 0;
    for (int i = 0; i < 300; ++i) {
        // The velocity v is passed by reference and carries over between calls; 300 frames make
        // five seconds.
        x = smoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
        peak = std::max(peak, x);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    EXPECT_LE(peak, 10.0f);
    // A maximum speed caps the step.
    float y = 0, vy = 0;
    // Speed 5 over a step of 0.1 s allows at most 0.5.
    y = smoothDamp(y, 100.0f, vy, 0.1f, 0.1f, 5.0f);
    EXPECT_LE(y, 0.5f + 1e-4f);
}

} // namespace
} // namespace zd
