// Draws a world's standing props as instanced groups, one per patch of ground and
// per shape and material, so the renderer skips a far patch with a single test and
// never walks thousands of part objects. The props keep their colliders on objects of
// their own; only the drawing moves here.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <map>
#include <tuple>

namespace zd {
class InstancedMesh;
}

namespace ZantorGames {

class PropBatches {
public:
    static constexpr float kCell = 96; ///< metres per side of a patch

    explicit PropBatches(zd::GameObject* parent) : _parent(parent) {}
    /// One copy of `mesh` placed by the world matrix `model`, in the patch around `at`.
    /// `maxDistance` > 0 keeps small clutter from being drawn far away.
    void add(zd::vec3 at, const zd::MeshPtr& mesh, const zd::MaterialPtr& material, const zd::mat4& model,
             bool castShadows, float maxDistance = 0);
    /// Seals every group (bounds for culling); call once everything is added.
    void finish();

private:
    using Key = std::tuple<int, int, const zd::Mesh*, const zd::Material*, bool, float>;
    zd::GameObject* _parent;
    std::map<Key, zd::InstancedMesh*> _groups;
};

} // namespace ZantorGames
