/*
 * Builds tweens by filling a TweenState with closures and adding it to the TweenSystem. Transform
 * tweens go through transformTween(), which takes the property's getter and setter as member
 * pointers plus a mask of axes. capture stores the start value once, and apply blends from it to
 * the target on each step. The value() tweens get their start from the caller, so they have no
 * capture, and they belong to no object unless setTarget() is called.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"

#include <cassert>
#include <cmath>
#include <memory>

namespace zd::tween {
namespace {

// Exact at both ends, so a finished tween sits on its end value to the last bit.
float mix(float a, float b, float e) {
    if (e == 0) return a;
    // The formula alone can miss b through rounding: from 1e8 to 0.1, b - a rounds to -1e8 and the
    // sum gives 0.
    if (e == 1) return b;
    return a + (b - a) * e;
}

vec3 mix(vec3 a, vec3 b, float e) { return {mix(a.x, b.x, e), mix(a.y, b.y, e), mix(a.z, b.z, e)}; }

float snapped(float v, bool snap) { return snap ? std::round(v) : v; }
vec3 snapped(vec3 v, bool snap) { return snap ? glm::round(v) : v; }

std::shared_ptr<TweenState> newState(float duration) {
    auto s = std::make_shared<TweenState>();
    s->duration = duration;
    return s;
}

using Vec3Get = vec3 (Transform::*)() const;
using Vec3Set = void (Transform::*)(vec3);

// Tweens the components of a Transform's vec3 property picked by `mask`; the others
// are read afresh each frame so two tweens on different axes do not fight.
Tween transformTween(Transform& t, Vec3Get get, Vec3Set set, vec3 to, glm::bvec3 mask, float duration) {
    auto s = newState(duration);
    GameObject& obj = t.gameObject();
    Ref<GameObject> ref(&obj);
    // capture and apply are separate closures, so the start value lives in a shared vec3 that one
    // writes and the other reads.
    auto from = std::make_shared<vec3>(0);
    s->target = obj.instanceId();
    // advance() asks this before capture and apply, so when the object is gone the tween ends
    // there without touching its transform.
    s->targetAlive = [ref] { return static_cast<bool>(ref); };
    s->capture = [ref, from, get] { *from = (ref->transform().*get)(); };
    s->apply = [ref, from, to, mask, get, set](float e, bool snap) {
        Transform& tr = ref->transform();
        vec3 v = (tr.*get)();
        // Snapping rounds the blended value, not the progress: 0 to 10 at e = 0.26 gives 2.6,
        // which is set as 3.
        const vec3 m = snapped(mix(*from, to, e), snap);
        for (int i = 0; i < 3; ++i)
            if (mask[i]) v[i] = m[i];
        (tr.*set)(v);
    };
    return TweenSystem::get().add(std::move(s));
}

glm::bvec3 axisMask(int axis) {
    // The assert is gone in builds with NDEBUG, so callers must keep the axis within 0 to 2
    // themselves.
    assert(axis >= 0 && axis < 3 && "axis is 0, 1 or 2");
    glm::bvec3 m(false);
    m[axis] = true;
    return m;
}

// The zeros are never written, because the matching mask drops them: axis 1 with value 5 gives (0,
// 5, 0), and an object at (3, 2, 7) ends at (3, 5, 7).
vec3 onAxis(int axis, float v) {
    vec3 out(0);
    out[axis] = v;
    return out;
}

} // namespace

Tween value(float from, float to, float duration, std::function<void(float)> setter) {
    auto s = newState(duration);
    // No targetAlive is set, so whatever the setter refers to must outlive the tween, or the tween
    // must be stopped first.
    s->apply = [from, to, setter = std::move(setter)](float e, bool snap) { setter(snapped(mix(from, to, e), snap)); };
    return TweenSystem::get().add(std::move(s));
}

Tween value(vec3 from, vec3 to, float duration, std::function<void(vec3)> setter) {
    auto s = newState(duration);
    s->apply = [from, to, setter = std::move(setter)](float e, bool snap) { setter(snapped(mix(from, to, e), snap)); };
    return TweenSystem::get().add(std::move(s));
}

Tween move(Transform& t, vec3 to, float duration) {
    return transformTween(t, &Transform::position, &Transform::setPosition, to, glm::bvec3(true), duration);
}

Tween moveLocal(Transform& t, vec3 to, float duration) {
    return transformTween(t, &Transform::localPosition, &Transform::setLocalPosition, to, glm::bvec3(true), duration);
}

Tween moveAxis(Transform& t, int axis, float to, float duration) {
    return transformTween(t, &Transform::position, &Transform::setPosition, onAxis(axis, to), axisMask(axis), duration);
}

Tween moveLocalAxis(Transform& t, int axis, float to, float duration) {
    return transformTween(t, &Transform::localPosition, &Transform::setLocalPosition, onAxis(axis, to),
                          axisMask(axis), duration);
}

Tween scale(Transform& t, vec3 to, float duration) {
    return transformTween(t, &Transform::localScale, &Transform::setLocalScale, to, glm::bvec3(true), duration);
}

Tween scaleAxis(Transform& t, int axis, float to, float duration) {
    return transformTween(t, &Transform::localScale, &Transform::setLocalScale, onAxis(axis, to), axisMask(axis),
                          duration);
}

int stop(GameObject& obj, bool complete) { return stop(obj.instanceId(), complete); }
int stop(uint64_t targetId, bool complete) { return TweenSystem::get().stop(targetId, complete); }
bool isTweening(const GameObject& obj) { return TweenSystem::get().isTweening(obj.instanceId()); }

} // namespace zd::tween
