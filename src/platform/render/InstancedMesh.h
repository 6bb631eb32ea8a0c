// Many copies of one mesh and material placed by a list of matrices relative to
// this object (trees, cones, lamp posts): one draw call for all of them.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <vector>

namespace zd {

class InstancedMesh : public Component {
public:
    ~InstancedMesh() override;

    MeshPtr mesh;
    MaterialPtr material;
    std::vector<mat4> instances; ///< local placement of each copy
    bool castShadows = true;
    /// Metres from the main camera beyond which copies are not drawn; 0: the quality's draw distance.
    float maxDistance = 0;

    void add(vec3 position, quat rotation = kIdentity, vec3 scale = vec3(1));
    /// A sphere (local) around every copy, so a group out of reach is skipped with one test.
    /// Call after changing `instances`; until then no group test is made.
    void updateBounds();
    vec3 boundsCentre() const { return _centre; }
    float boundsRadius() const { return _radius; }

    void onEnable() override;
    void onDisable() override;

private:
    vec3 _centre{0};
    float _radius = 0; ///< 0: unknown
};

} // namespace zd
