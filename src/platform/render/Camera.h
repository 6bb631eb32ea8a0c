// A perspective view of the scene into a rectangle of the screen. Cameras draw in
// ascending depth; the one tagged "MainCamera" (else the first enabled) is main().
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace zd {

struct Ray {
    vec3 origin;
    vec3 direction;
};

enum class ClearFlags { Sky, SolidColor, DepthOnly };

class Camera : public Component {
public:
    ~Camera() override;

    float fieldOfView = 60;  ///< vertical, degrees
    float nearClip = 0.3f;   ///< metres
    float farClip = 1000;    ///< metres
    vec4 rect{0, 0, 1, 1};   ///< viewport x, y, width, height as fractions of the screen
    vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
    ClearFlags clearFlags = ClearFlags::Sky;
    float depth = 0;         ///< draw order: lower first

    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    /// Viewport in pixels: x, y, width, height.
    vec4 pixelRect() const;
    float aspect() const;
    /// World to camera space; Z is mirrored so the left-handed world maps onto GL's view space.
    mat4 viewMatrix() const;
    mat4 projectionMatrix() const;
    /// Screen pixel (x, y from bottom-left) and distance along forward in z.
    vec3 worldToScreenPoint(vec3 world) const;
    Ray screenPointToRay(vec2 screen) const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace zd
