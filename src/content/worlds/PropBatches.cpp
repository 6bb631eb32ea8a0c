/*
 * Sorts copies into instanced groups by patch, mesh, material, shadow flag and draw distance,
 * creating a group's object when its first copy arrives.
 */
#include "content/worlds/PropBatches.h"

#include "platform/render/InstancedMesh.h"

#include <cmath>
#include <string>

namespace ZantorGames {

void PropBatches::add(zd::vec3 at, const zd::MeshPtr& mesh, const zd::MaterialPtr& material, const zd::mat4& model,
                      bool castShadows, float maxDistance) {
    // Floor puts x = -10 in patch -1; a cast would merge it with patch 0 and make that patch twice
    // as wide.
    const int cx = int(std::floor(at.x / kCell)), cz = int(std::floor(at.z / kCell));
    const Key key{cx, cz, mesh.get(), material.get(), castShadows, maxDistance};
    auto it = _groups.find(key);
    if (it == _groups.end()) {
        auto* o = zd::GameObject::create("Batch_" + std::to_string(cx) + "_" + std::to_string(cz), _parent);
        auto* im = o->addComponent<zd::InstancedMesh>();
        im->mesh = mesh;
        im->material = material;
        im->castShadows = castShadows;
        im->maxDistance = maxDistance;
        it = _groups.emplace(key, im).first;
    }
    it->second->instances.push_back(model);
}

void PropBatches::finish() {
    for (auto& [key, im] : _groups) im->updateBounds();
}

} // namespace ZantorGames
