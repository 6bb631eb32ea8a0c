/*
 * Lists the renderer in the shared ComponentList while it is enabled, and gives it a private
 * material on demand.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/ComponentList.h"

namespace zd {

MeshRenderer::~MeshRenderer() { ComponentList<MeshRenderer>::remove(this); }

Material& MeshRenderer::ownMaterial() {
    if (!_ownsMaterial || !material) {
        // With no material set, the copy starts from a default Material.
        material = std::make_shared<Material>(material ? *material : Material{});
        _ownsMaterial = true;
    }
    return *material;
}

void MeshRenderer::onEnable() { ComponentList<MeshRenderer>::add(this); }
void MeshRenderer::onDisable() { ComponentList<MeshRenderer>::remove(this); }

} // namespace zd
