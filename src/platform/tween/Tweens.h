// Ready-made tweens: a float or a vec3 through a setter (UI values), and a
// Transform's position, local position, one axis of either, or scale. Start values are
// read when the tween starts (after its delay), as the object stands then.
// Transform tweens are grouped under their object, so tween::stop(object) ends them.
#pragma once

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace zd {

class GameObject;
class Transform;

namespace tween {

Tween value(float from, float to, float duration, std::function<void(float)> setter);
Tween value(vec3 from, vec3 to, float duration, std::function<void(vec3)> setter);

Tween move(Transform& t, vec3 to, float duration);
Tween moveLocal(Transform& t, vec3 to, float duration);
/// One world axis (0 x, 1 y, 2 z); the other two keep whatever they are at each frame.
Tween moveAxis(Transform& t, int axis, float to, float duration);
Tween moveLocalAxis(Transform& t, int axis, float to, float duration);
Tween scale(Transform& t, vec3 to, float duration);
Tween scaleAxis(Transform& t, int axis, float to, float duration);

/// Stops the running tweens of an object; with `complete` they jump to their end first.
int stop(GameObject& obj, bool complete = false);
int stop(uint64_t targetId, bool complete = false);
bool isTweening(const GameObject& obj);

} // namespace tween
} // namespace zd
