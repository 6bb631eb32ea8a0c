#include "platform/render/InstancedMesh.h"

#include "platform/render/ComponentList.h"

#include <glm/gtc/matrix_transform.hpp>

namespace zd {

InstancedMesh::~InstancedMesh() { ComponentList<InstancedMesh>::remove(this); }

void InstancedMesh::add(vec3 position, quat rotation, vec3 scale) {
    instances.push_back(glm::translate(mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(mat4(1), scale));
}

void InstancedMesh::onEnable() { ComponentList<InstancedMesh>::add(this); }
void InstancedMesh::onDisable() { ComponentList<InstancedMesh>::remove(this); }

} // namespace zd
