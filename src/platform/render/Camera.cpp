/*
 * Keeps enabled cameras in a shared list and converts between world space and screen pixels. Both
 * conversions use the same viewport, view and projection, so they undo each other. Matrices are
 * worked out on each call, so changed fields count at once.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/render/ComponentList.h"
#include "platform/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

namespace zd {

// Repeats the removal of onDisable so no dangling pointer stays listed; removing an absent camera
// does nothing.
Camera::~Camera() { ComponentList<Camera>::remove(this); }

void Camera::onEnable() { ComponentList<Camera>::add(this); }
void Camera::onDisable() { ComponentList<Camera>::remove(this); }

const std::vector<Camera*>& Camera::allCameras() { return ComponentList<Camera>::items(); }

Camera* Camera::main() {
    const auto& all = allCameras();
    for (Camera* c : all)
        if (c->gameObject().compareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

vec4 Camera::pixelRect() const {
    vec2 s = Screen::size();
    return vec4(rect.x * s.x, rect.y * s.y, rect.z * s.x, rect.w * s.y);
}

float Camera::aspect() const {
    vec4 r = pixelRect();
    return r.w > 0 ? r.z / r.w : 1.0f;
}

mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Leaves out the object's scale, which would distort the view.
    mat4 world = glm::translate(mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(mat4(1), vec3(1, 1, -1)) * glm::inverse(world);
}

mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

vec3 Camera::worldToScreenPoint(vec3 world) const {
    vec4 clip = projectionMatrix() * viewMatrix() * vec4(world, 1);
    vec4 r = pixelRect();
    // w is the distance along forward, zero for a point level with the camera, where the division
    // would fail.
    float w = clip.w != 0 ? clip.w : 1e-6f;
    vec2 ndc = vec2(clip) / w;
    return vec3(r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (ndc.y * 0.5f + 0.5f) * r.w, clip.w);
}

Ray Camera::screenPointToRay(vec2 screen) const {
    vec4 r = pixelRect();
    vec2 ndc((screen.x - r.x) / r.z * 2 - 1, (screen.y - r.y) / r.w * 2 - 1);
    mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    // Unprojects the pixel on the near and far planes; each point needs its own divide by w. The
    // ray starts on the near plane.
    vec4 a = inv * vec4(ndc, -1, 1), b = inv * vec4(ndc, 1, 1);
    vec3 pa = vec3(a) / a.w, pb = vec3(b) / b.w;
    return {pa, glm::normalize(pb - pa)};
}

} // namespace zd
