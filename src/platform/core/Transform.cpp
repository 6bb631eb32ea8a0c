/*
 * Stores only local placement and derives world values by walking up the parents on each query.
 * Nothing is cached, so a moved parent shows at once in its descendants, and the cost grows with
 * depth. World setters convert back into local values through the parent. Re-parenting also keeps
 * the scene's root list and the scene pointers of the moved objects in step.
 */
#include "platform/core/Transform.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace zd {

vec3 Transform::position() const {
    return _parent ? vec3(_parent->localToWorldMatrix() * vec4(_localPosition, 1.0f)) : _localPosition;
}

quat Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

// Multiplies scales axis by axis and ignores rotation, so it is only approximate for a rotated
// child under an unevenly scaled parent.
vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

void Transform::setPosition(vec3 p) {
    _localPosition = _parent ? vec3(_parent->worldToLocalMatrix() * vec4(p, 1.0f)) : p;
}

void Transform::setRotation(quat r) {
    // Normalized here and after the conversion, so rounding errors do not build up over repeated
    // turns.
    r = glm::normalize(r);
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * r) : r;
}

void Transform::setPositionAndRotation(vec3 p, quat r) {
    setPosition(p);
    setRotation(r);
}

mat4 Transform::localToWorldMatrix() const {
    // Scale applies first, then rotation, then translation: at local position (1,0,0) with scale 2
    // and no rotation, the point (1,0,0) maps to (3,0,0).
    mat4 local = glm::translate(mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                 glm::scale(mat4(1.0f), _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

vec3 Transform::transformPoint(vec3 p) const { return vec3(localToWorldMatrix() * vec4(p, 1.0f)); }

vec3 Transform::inverseTransformPoint(vec3 p) const { return vec3(worldToLocalMatrix() * vec4(p, 1.0f)); }

void Transform::translate(vec3 delta, bool worldSpace) {
    // A local delta is turned by the rotation but not scaled, so its length is in world units.
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(vec3 eulerDelta, bool worldSpace) {
    quat q = eulerDegrees(eulerDelta);
    // A world turn multiplies on the left and a local one on the right; the local case needs no
    // conversion through the parent.
    if (worldSpace)
        setRotation(q * rotation());
    else
        _localRotation = glm::normalize(_localRotation * q);
}

void Transform::rotateAround(vec3 point, vec3 axisDir, float degrees) {
    // The axis must have a non-zero length to be normalized. The same turn is then applied to the
    // offset from the point and to the orientation.
    quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axisDir));
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(vec3 target, vec3 worldUp) {
    vec3 d = target - position();
    // A target almost at this position gives no usable direction, so the rotation is kept.
    if (glm::length(d) > 1e-6f) setRotation(lookRotation(d, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

bool Transform::isChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as a child of itself; setParent() relies on that to
    // refuse self-parenting.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

void Transform::detachChild(Transform* child) {
    _children.erase(std::remove(_children.begin(), _children.end(), child), _children.end());
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->isChildOf(*this)) {
        log::error("Cannot parent \"{}\" under its own descendant \"{}\"", _owner.name(), parent->_owner.name());
        return;
    }
    // Read before the links change, because world values depend on the current parent.
    vec3 worldPos = position();
    quat worldRot = rotation();
    vec3 worldScale = lossyScale();

    if (_parent)
        _parent->detachChild(this);
    else if (_owner._scene)
        _owner._scene->removeRoot(&_owner);

    _parent = parent;
    // A child takes its parent's scene; an object moved to the top level stays in the scene it was
    // in.
    Scene* scene = parent ? parent->_owner._scene : _owner._scene;
    if (parent)
        parent->_children.push_back(this);
    else if (scene)
        scene->addRoot(&_owner);
    _owner.visit([scene](const GameObject& o) {
        const_cast<GameObject&>(o)._scene = scene;
        return true;
    });

    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        // World scale 6 under a parent scale of 2 becomes local 3. Where the parent's component is
        // 0, the world value is kept to avoid dividing by zero.
        vec3 ps = parent ? parent->lossyScale() : vec3(1);
        _localScale = vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    // Runs last so that the refresh sees the final parent, scene and placement.
    if (Engine::exists()) Engine::current().refreshHierarchy(_owner);
}

Transform* Transform::getChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[index];
}

// Each path part is matched against direct children only, and the first of several equal names
// wins, without backtracking. A missing part or an empty path gives nullptr.
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : t->_children)
            if (c->_owner.name() == part) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

int Transform::siblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    if (_parent) {
        list = &_parent->_children;
        auto it = std::find(list->begin(), list->end(), this);
        return static_cast<int>(it - list->begin());
    }
    if (!_owner._scene) return 0;
    auto& roots = _owner._scene->rootObjects();
    auto it = std::find(roots.begin(), roots.end(), &_owner);
    return static_cast<int>(it - roots.begin());
}

void Transform::setSiblingIndex(int index) {
    // Root objects are left where they are.
    if (!_parent) return;
    auto& list = _parent->_children;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clamped after this child is removed: in a list of three, index 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::setAsLastSibling() {
    if (_parent) setSiblingIndex(static_cast<int>(_parent->_children.size()));
}

} // namespace zd
