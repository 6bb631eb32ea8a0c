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

    void add(vec3 position, quat rotation = kIdentity, vec3 scale = vec3(1));

    void onEnable() override;
    void onDisable() override;
};

} // namespace zd
