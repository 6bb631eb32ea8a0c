/*
 * Converts between Euler angles, directions and quaternions, and provides the stepping, wrapping
 * and smoothing helpers that work on floats and vectors. The functions keep no state; smoothDamp
 * leaves its velocity with the caller, who must pass the same variable back on each step. Angles
 * go in and out in degrees and become radians only inside.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace zd {

quat eulerDegrees(vec3 d) {
    vec3 r = glm::radians(d);
    quat qx = glm::angleAxis(r.x, axis::right);
    quat qy = glm::angleAxis(r.y, axis::up);
    quat qz = glm::angleAxis(r.z, axis::forward);
    return qy * qx * qz;
}

// Brings an angle into [0, 360). fmod keeps the sign, so -90 stays -90 and then becomes 270.
// Values within 1e-4 of 360 snap to 0, so rounding noise around zero does not read as almost a
// full turn.
static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f - 1e-4f) a = 0;
    return a;
}

vec3 toEulerDegrees(quat q) {
    // Inverse of Y * X * Z: read pitch from the rotated forward's height.
    mat4 m = glm::mat4_cast(glm::normalize(q));
    // GLM indexes column first, so m[2] is the rotated forward axis and its height is -sin(pitch).
    // The clamp below keeps rounding from pushing asin out of its domain.
    float sinX = -m[2][1];
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near +90 or -90 degrees of pitch, yaw and roll turn about the same axis and cannot be
        // told apart. Roll is set to 0 and yaw carries the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

quat lookRotation(vec3 forward, vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return kIdentity;
    vec3 f = forward / len;
    vec3 r = glm::cross(up, f);
    // The cross product vanishes when up is parallel to forward, as when looking straight up.
    // World forward then stands in for up, and if that is parallel too, world right is used
    // directly.
    if (glm::length(r) < 1e-6f) r = glm::cross(axis::forward, f);
    if (glm::length(r) < 1e-6f) r = axis::right;
    r = glm::normalize(r);
    vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

vec3 moveTowards(vec3 current, vec3 target, float maxDelta) {
    vec3 d = target - current;
    float len = glm::length(d);
    // Landing on the target prevents overshoot, and the tiny-length test keeps the division below
    // away from zero.
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

// Floor rounds down, so negative input wraps upwards: repeat(-90, 360) is -90 + 360 = 270. The
// clamp absorbs rounding at both ends.
float repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float lerpAngle(float a, float b, float t) {
    // Takes the shorter way round: from 350 to 10 the difference -340 wraps to 20, while from 10
    // to 350 it wraps to 340 and becomes -20. The result is not wrapped, so 350 to 10 at t = 1
    // gives 370.
    float delta = repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * clamp01(t);
}

float inverseLerp(float a, float b, float v) {
    // An empty range would divide by zero. A reversed one works: a = 10, b = 0, v = 2.5 gives
    // 0.75.
    if (a == b) return 0;
    return clamp01((v - a) / (b - a));
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float angleDegrees(vec3 from, vec3 to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

float signedAngle(vec3 from, vec3 to, vec3 axisDir) {
    float a = angleDegrees(from, to);
    // The cross product supplies the sign: from forward to right about up gives +90. A zero dot
    // product counts as positive.
    float s = glm::dot(axisDir, glm::cross(from, to));
    return s < 0 ? -a : a;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    // Critically damped spring, integrated in closed form so it is stable for any dt.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    // Limits the distance the spring sees, and so its speed. The step then aims at t, the goal
    // moved closer by the same clamp.
    change = std::clamp(change, -maxChange, maxChange);
    float t = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = t + (change + temp) * e;
    // Catches overshoot: with current 0, target 10 and out 10.2 both sides are true. The result
    // lands on the target, and since out equals target by then, velocity becomes 0.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

vec3 smoothDamp(vec3 current, vec3 target, vec3& velocity, float smoothTime, float dt) {
    return {smoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            smoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            smoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

} // namespace zd
