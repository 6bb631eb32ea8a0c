// Level of detail of a car. Near the camera every part is drawn; from the middle
// distance the small parts (springs, calipers, brake discs, chrome) go and the wheels
// are plain low cylinders; far away the car is one low mesh in its body colour. What
// must stay seen (a light bar) is drawn at every distance. The level changes only when
// the distance crosses a band, and the parts are gathered only then.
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
    enum class Level { Near, Middle, Far };

    /// A car this far (m) is some 25 pixels tall on a phone's screen: its parts no longer show.
    static constexpr float defaultFarDistance = 40;
    static constexpr float defaultMiddleDistance = 14;
    float middleDistance = defaultMiddleDistance;
    float farDistance = defaultFarDistance;
    float band = 4; ///< m back inside a threshold before the car steps up a level again
    Ref<MeshRenderer> farRenderer;
    Ref<MeshRenderer> middleWheels;
    /// The painted body whose material the low meshes share.
    Ref<MeshRenderer> body;
    /// Drawn at every distance.
    std::vector<Ref<MeshRenderer>> keep;

    Level level() const { return _level; }
    bool isFar() const { return _level == Level::Far; }
    void setLevel(Level level);
    /// The full car (false) or the far mesh (true) now.
    void setFar(bool far) { setLevel(far ? Level::Far : Level::Near); }
    /// The level for a distance (m), given the level the car is at now.
    Level levelAt(float distance) const;

    void start() override;
    void lateUpdate() override;

private:
    bool drawnAlways(const MeshRenderer* r) const;
    Level _level = Level::Near;
    int _frames = 0;
    std::vector<MeshRenderer*> _parts;
};

/// A few hundred triangles in the car's outline: hull, cabin and four wheels, vertex coloured.
MeshPtr buildCarFarMesh(const CarShape& shape);
/// The four wheels alone as low cylinders, for the middle distance.
MeshPtr buildCarMiddleWheels(const CarShape& shape);
/// Adds the low meshes and the level-of-detail switch to an assembled car.
CarLod* addCarLod(GameObject& car, MeshPtr farMesh, MeshPtr middleWheels, MeshRenderer* body);

} // namespace zd::content
