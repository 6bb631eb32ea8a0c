// Placement of an object: local position, rotation and scale relative to its
// parent, world queries, and the parent/child tree with sibling order.
#pragma once

#include "platform/core/Math.h"

#include <string_view>
#include <vector>

namespace zd {

class GameObject;

// The parent pointer here and the parent's child list describe the same link and must change
// together, as setParent() does. Both hold raw pointers that this class does not delete.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    GameObject& gameObject() const { return _owner; }

    vec3 localPosition() const { return _localPosition; }
    quat localRotation() const { return _localRotation; }
    vec3 localScale() const { return _localScale; }
    void setLocalPosition(vec3 p) { _localPosition = p; }
    // Kept at unit length so that products along the parent chain remain pure rotations.
    void setLocalRotation(quat r) { _localRotation = glm::normalize(r); }
    void setLocalScale(vec3 s) { _localScale = s; }
    vec3 localEulerAngles() const { return toEulerDegrees(_localRotation); }
    void setLocalEulerAngles(vec3 e) { _localRotation = eulerDegrees(e); }

    vec3 position() const;
    quat rotation() const;
    vec3 lossyScale() const;
    void setPosition(vec3 p);
    void setRotation(quat r);
    void setPositionAndRotation(vec3 p, quat r);
    vec3 eulerAngles() const { return toEulerDegrees(rotation()); }
    void setEulerAngles(vec3 e) { setRotation(eulerDegrees(e)); }

    // Built from rotation alone, so scale along the parent chain does not change the length of
    // these direction vectors.
    vec3 forward() const { return rotation() * axis::forward; }
    vec3 right() const { return rotation() * axis::right; }
    vec3 up() const { return rotation() * axis::up; }

    mat4 localToWorldMatrix() const;
    mat4 worldToLocalMatrix() const;
    vec3 transformPoint(vec3 p) const;
    vec3 inverseTransformPoint(vec3 p) const;
    // Directions are only turned, with no translation or scale, unlike transformPoint().
    vec3 transformDirection(vec3 d) const { return rotation() * d; }
    vec3 inverseTransformDirection(vec3 d) const { return glm::inverse(rotation()) * d; }

    void translate(vec3 delta, bool worldSpace = false);
    void rotate(vec3 eulerDelta, bool worldSpace = false);
    void rotateAround(vec3 point, vec3 axisDir, float degrees);
    void lookAt(vec3 target, vec3 worldUp = axis::up);

    Transform* parent() const { return _parent; }
    Transform* root();
    /// Re-parents; keeps the world placement when asked, else keeps the local values.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* getChild(int index) const;
    // Refers to the live list; a loop that re-parents or reorders these children should walk a
    // copy.
    const std::vector<Transform*>& children() const { return _children; }
    /// Child by name, or by a path "a/b/c" below this one; nullptr when absent.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Has no effect on a root object, since setSiblingIndex() returns early without a parent.
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isChildOf(const Transform& other) const;

private:
    friend class GameObject;
    friend class Engine;
    void detachChild(Transform* child);

    // Bound for the transform's whole life, so the owner must outlive it.
    GameObject& _owner;
    // Null for a top-level object, which is listed in its scene's roots instead.
    Transform* _parent = nullptr;
    // The order here is the sibling order.
    std::vector<Transform*> _children;
    vec3 _localPosition{0};
    // The real part comes first, so this is the identity rotation.
    quat _localRotation{1, 0, 0, 0};
    vec3 _localScale{1};
};

} // namespace zd
