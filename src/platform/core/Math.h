// Vector maths for the game: GLM types with the world's convention spelled out.
// World axes: +X right, +Y up, +Z forward; a positive yaw turns forward toward right.
#pragma once

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace zd {

using vec2 = glm::vec2;
using vec3 = glm::vec3;
using vec4 = glm::vec4;
using quat = glm::quat;
using mat4 = glm::mat4;

namespace axis {
inline constexpr vec3 right{1, 0, 0};
inline constexpr vec3 up{0, 1, 0};
inline constexpr vec3 forward{0, 0, 1};
} // namespace axis

inline const quat kIdentity{1, 0, 0, 0};

/// Rotation from Euler angles in degrees (applied Z, then X, then Y).
quat eulerDegrees(vec3 degrees);
inline quat eulerDegrees(float x, float y, float z) { return eulerDegrees(vec3(x, y, z)); }
/// Euler angles in degrees, each in [0, 360), inverse of eulerDegrees.
vec3 toEulerDegrees(quat q);
/// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
quat lookRotation(vec3 forward, vec3 up = axis::up);
float moveTowards(float current, float target, float maxDelta);
vec3 moveTowards(vec3 current, vec3 target, float maxDelta);
float lerpAngle(float a, float b, float t);
float inverseLerp(float a, float b, float v);
float clamp01(float v);
float repeat(float t, float length);
/// Signed angle in degrees from `from` to `to` about `axis`.
float signedAngle(vec3 from, vec3 to, vec3 axisDir);
float angleDegrees(vec3 from, vec3 to);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = 1e30f);
vec3 smoothDamp(vec3 current, vec3 target, vec3& velocity, float smoothTime, float dt);

} // namespace zd
