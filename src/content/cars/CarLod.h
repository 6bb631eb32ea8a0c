// Level of detail of a car: near the camera every part is drawn; further away the
// car is one low mesh in its body colour (plus whatever must stay seen, such as a
// light bar). The switch happens only when the distance crosses a band.
#pragma once

#include "content/cars/CarShape.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Mesh.h"

#include <vector>

namespace zd {
class MeshRenderer;
}

namespace zd::content {

class CarLod : public Component {
public:
    /// A car this far (m) is some 25 pixels tall on a phone's screen: its parts no longer show.
    static constexpr float defaultFarDistance = 40;
    /// Beyond this (m) the far mesh is drawn; back under it less the band, the full car.
    float farDistance = defaultFarDistance;
    float band = 6;
    Ref<MeshRenderer> farRenderer;
    /// The painted body whose material the far mesh shares.
    Ref<MeshRenderer> body;
    /// Drawn at every distance.
    std::vector<Ref<MeshRenderer>> keep;

    bool isFar() const { return _far; }
    /// Shows the full car (false) or the far mesh (true) now.
    void setFar(bool far);

    void start() override;
    void lateUpdate() override;

private:
    bool drawnAlways(const MeshRenderer* r) const;
    bool _far = false;
};

/// A few hundred triangles in the car's outline: hull, cabin and four wheels, vertex coloured.
MeshPtr buildCarFarMesh(const CarShape& shape);
/// Adds the far mesh and the level-of-detail switch to an assembled car.
CarLod* addCarLod(GameObject& car, MeshPtr farMesh, MeshRenderer* body);

} // namespace zd::content
