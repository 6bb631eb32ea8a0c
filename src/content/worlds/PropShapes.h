// The unit shapes every prop part is made of (a part's size is its scale), built
// once so that all parts of one shape share a mesh and the renderer can batch them.
#pragma once

#include "platform/render/Mesh.h"

#include <string_view>

namespace ZantorGames {

class PropShapes {
public:
    /// box, roundedBox, cylinder, cone, sphere, blob (a rough sphere), blade (a three-sided cone):
    /// a unit cube's extent centred on the origin.
    /// wedge: rises from -Z (height 0) to +Z (height 1). arch: a half tube along Z, flat side down.
    /// Unknown names give the box.
    static zd::MeshPtr get(std::string_view shape);
};

} // namespace ZantorGames
