// One pooled traffic vehicle: it drives its lane at its own cruising speed as a
// kinematic body with a box collider, keeps its distance, blinks before it changes
// lane, and turns into a dynamic body when it is hit. The flow moves it; it only
// keeps its own state and its looks (near and far model, lights, indicators).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <string>
#include <vector>

namespace zd {

class MeshRenderer;
class Rigidbody;

/// A kind of traffic vehicle: its models, size, paints, speeds and how often it appears.
struct TrafficVehicleKind {
    std::string name;
    vec3 size{1.9f, 1.5f, 4.5f}; ///< m: width, height, length
    float minKmh = 80, maxKmh = 110;
    float mass = 1400; ///< kg once it is knocked loose
    float share = 1;   ///< relative spawn frequency
    MeshPtr nearMesh;  ///< full model, origin on the ground at its centre
    MeshPtr farMesh;   ///< few triangles, shown beyond lodDistance
    MeshPtr lightsMesh; ///< head lamps, lit at night
    MeshPtr tailMesh;   ///< tail lamps, red
    std::vector<MaterialPtr> paints;

    /// A box-shaped kind with two paints, for tests and as the package's default.
    static TrafficVehicleKind plain(std::string name, vec3 size, float minKmh, float maxKmh);
};

class TrafficCar : public Component {
public:
    // Where it drives.
    int side = 1;       ///< +1 with the player, -1 oncoming
    int lane = 0;
    float speed = 0;    ///< m/s along its direction
    float cruise = 25;  ///< m/s it wants
    // A lane change under way: from x to x over changeTime.
    float fromX = 0, toX = 0, changeT = 1;
    int indicator = 0;  ///< the car's own -1 left, +1 right (toward higher lanes), 0 off
    float indicatorLeft = 0; ///< s of blinking before the move starts
    int targetLane = 0;
    bool knocked = false; ///< hit: a dynamic body now, out of the traffic until recycled
    // What the player handler remembers about passing this car.
    float lastDz = 0;
    bool nearMissCounted = false;
    bool lastDzKnown = false;

    const TrafficVehicleKind* kind = nullptr;
    Rigidbody* body = nullptr;
    MeshRenderer* nearModel = nullptr;
    MeshRenderer* farModel = nullptr;
    MeshRenderer* lights = nullptr;
    MeshRenderer* tailLights = nullptr;
    MeshRenderer* indicators[2] = {nullptr, nullptr}; ///< left, right

    float length() const { return kind ? kind->size.z : 4.5f; }
    float width() const { return kind ? kind->size.x : 1.9f; }

    /// Builds a pooled car of `kind` under `parent` (kinematic, at rest under the road).
    static TrafficCar* create(const TrafficVehicleKind& kind, GameObject* parent, const MeshPtr& indicatorMesh,
                              const MaterialPtr& indicatorLook, const MaterialPtr& lightLook,
                              const MaterialPtr& tailLook);
    /// Puts the car back into traffic at a spot, kinematic again.
    void placeAt(int side, int lane, float x, float z, float cruiseSpeed, const MaterialPtr& paint);
    /// Lets go of the car: it becomes dynamic, carrying its speed and the hit's push.
    void knock(vec3 push);
    /// Shows the near or far model.
    void setDetail(bool near);
    void setIndicator(int direction, bool lit);
};

} // namespace zd
