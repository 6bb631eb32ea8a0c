// The meshes of a car body from its shape: the painted shell (hull, roof,
// pillars, mirrors, extras), the glass cabin, the black trim and the lamps.
// Each is one mesh, so a car has one body and one glass renderer to paint.
#pragma once

#include "content/cars/CarShape.h"
#include "platform/render/Mesh.h"

namespace zd::content {

struct CarBodyMeshes {
    MeshPtr paint;
    MeshPtr glass;
    MeshPtr trim;
    MeshPtr headLamps;
    MeshPtr tailLamps;
    MeshPtr chrome;
};

CarBodyMeshes buildCarBody(const CarShape& shape);

} // namespace zd::content
