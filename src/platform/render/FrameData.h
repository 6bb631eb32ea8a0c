// One frame's worth of drawing, prepared on the CPU by FrameBuilder and consumed
// by a renderer: per-camera instanced batches, the sun and its shadow box,
// nearby point/spot lights, particles and the 2-D overlay.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Overlay.h"

#include <span>
#include <vector>

namespace zd {

class Camera;

struct DrawBatch {
    const Mesh* mesh = nullptr;
    Material material;
    std::span<const mat4> models; ///< the instances, inside the view's (or the sun's) `instances`
    float sortDistance = 0; ///< transparent batches: nearest instance, drawn far to near
};

struct ViewData {
    Camera* camera = nullptr;
    mat4 view{1}, proj{1}, viewProj{1};
    vec3 eye{0};
    vec4 pixelRect{0};
    std::vector<DrawBatch> opaque;
    std::vector<DrawBatch> transparent;
    std::vector<mat4> instances; ///< model matrices of both lists' batches
};

struct SunData {
    bool present = false;
    vec3 direction{0, -1, 0}; ///< direction the light travels
    vec3 color{1};
    bool shadows = false;
    int shadowResolution = 0;
    mat4 lightViewProj{1};
    std::vector<DrawBatch> casters;
    std::vector<mat4> casterInstances;
};

struct LocalLight {
    vec3 position;
    vec3 direction;
    vec3 color;      ///< colour times intensity
    float range;
    float cosOuter;  ///< -2 for a point light
    float cosInner;
};

struct ParticleBatch {
    bool additive = false;
    std::vector<vec4> positionSize; ///< xyz + size
    std::vector<vec4> colors;
};

struct FrameData {
    std::vector<ViewData> views;
    SunData sun;
    std::vector<LocalLight> lights;
    ParticleBatch alphaParticles;
    ParticleBatch additiveParticles;
    QuadList overlay;
    float renderScale = 1;
    int visibleObjects = 0;
    int particleCount = 0;
};

} // namespace zd
