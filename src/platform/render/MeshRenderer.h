// Draws a mesh with a material at its object's transform. Renderers that share a
// mesh and an equal material are batched into one instanced draw automatically.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace zd {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}
    ~MeshRenderer() override;

    MeshPtr mesh;
    MaterialPtr material; ///< shared by every renderer given the same pointer; null draws white
    bool castShadows = true;
    bool receiveShadows = true;

    /// This object's own material: copies a shared one on first call so recolouring touches only it.
    Material& ownMaterial();

    void onEnable() override;
    void onDisable() override;

private:
    bool _ownsMaterial = false;
};

} // namespace zd
