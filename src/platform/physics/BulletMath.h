// Conversions between the engine's GLM types and Bullet's (internal to physics and vehicle).
#pragma once

#include "platform/core/Math.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace zd {

inline btVector3 toBt(vec3 v) { return {v.x, v.y, v.z}; }
inline vec3 toGlm(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion toBt(quat q) { return {q.x, q.y, q.z, q.w}; }
inline quat toGlm(const btQuaternion& q) { return quat(float(q.w()), float(q.x()), float(q.y()), float(q.z())); }
inline btTransform toBt(vec3 p, quat q) { return btTransform(toBt(q), toBt(p)); }

} // namespace zd
