/*
 * Builds a static triangle shape from the indexed vertices, with the scale multiplied into each
 * corner. Unusable triangles are dropped, and a mesh left with none becomes an empty shape, so
 * callers still get a valid pointer.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"

#include <btBulletCollisionCommon.h>

namespace zd {
namespace {

// The shape keeps a pointer to its triangles, so it owns them.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // The base builds its tree from the raw pointer before ownership moves to _mesh.
    OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), _mesh(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> _mesh;
};

} // namespace

std::unique_ptr<btCollisionShape> MeshCollider::createShape(vec3 scale) const {
    auto mesh = std::make_unique<btTriangleMesh>();
    // One or two leftover indices at the end are ignored, and a triangle with an index past the
    // vertices is skipped whole.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        mesh->addTriangle(toBt(vertices[a] * scale), toBt(vertices[b] * scale), toBt(vertices[c] * scale));
    }
    if (mesh->getNumTriangles() == 0) {
        log::warning("MeshCollider on {} has no triangles", name());
        return std::make_unique<btEmptyShape>();
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

} // namespace zd
