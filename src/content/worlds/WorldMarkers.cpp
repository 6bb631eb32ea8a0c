/*
 * Turns the marker part of a world description into tagged objects standing on the ground, and
 * hands them to the hooks kind by kind. A kind's hook runs once its objects are complete, but
 * before later kinds exist; the "World" hook runs last and finds everything built. Marker points
 * hold x, z and a heading in degrees, while camera path points hold x, height above ground and z,
 * so the two must not be mixed.
 */
#include "content/worlds/WorldMarkers.h"

#include "content/worlds/PropShapes.h"
#include "content/worlds/WorldHooks.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>

namespace ZantorGames {

using zd::GameObject;
using zd::vec3;

namespace {

// Bundles what the helpers share during one build; it owns nothing, so it must not outlive the
// call to build.
struct Context {
    const HeightGrid& ground;
    const PropFactory& factory;
    GameObject* root;
};

// Reads the point as x, z and heading: (10, 20, 90) stands at x 10, z 20, turned 90 degrees about
// the vertical. The height is the ground's at that spot plus the lift. Without a parent the object
// goes under the root.
GameObject* placed(const Context& c, const std::string& name, vec3 at, float lift, GameObject* parent) {
    GameObject* o = GameObject::create(name, parent ? parent : c.root);
    o->transform().setPosition(vec3(at.x, c.ground.sample(at.x, at.y) + lift, at.y));
    o->transform().setEulerAngles(vec3(0, at.z, 0));
    return o;
}

/// A parent with one child per point (police positions, repair-item holder).
void holder(const Context& c, const std::string& tag, const std::string& childName, const std::vector<MarkerDesc>& points,
            float lift) {
    // Without points the tagged parent is not created either.
    if (points.empty()) return;
    GameObject* h = GameObject::create(tag, c.root);
    h->setTag(tag);
    for (size_t i = 0; i < points.size(); ++i) placed(c, childName + "_" + std::to_string(i), points[i].at, lift, h);
}

void glow(const Context& c, GameObject* o, vec3 size) {
    // The disc's centre is raised by half its thickness, so its underside rests at the marker's
    // height.
    PartDesc disc{"cylinder", size, vec3(0, size.y * 0.5f, 0), vec3(0), "marker"};
    c.factory.part(disc, o)->getComponent<zd::MeshRenderer>()->castShadows = false;
}

// The first path point becomes the camera object and the rest its numbered children, starting at
// Waypoint_1. A world with neither a path nor a start marker gets no camera object.
void cameraFlight(const Context& c, const MarkersDesc& m) {
    std::vector<vec3> path = m.cameraPath;
    if (path.empty() && m.hasStart) {
        // A descending half circle around the start marker, ending behind the car.
        const float yaw = glm::radians(m.start.at.z);
        for (int k = 0; k < 4; ++k) {
            // The angle falls by 60 degrees per step while the radius shrinks from 70 to 28 and
            // the height from 45 to 18.
            const float a = yaw + 3.14159265f * (1.0f - float(k) / 3.0f) + 0.9f;
            const float r = 70.0f - 14.0f * float(k);
            path.push_back(vec3(m.start.at.x + r * std::sin(a), 45.0f - 9.0f * float(k), m.start.at.y + r * std::cos(a)));
        }
    }
    if (path.empty()) return;
    // The y of a path point is a height over the ground below it, so the flight follows hills.
    auto above = [&](vec3 p) { return vec3(p.x, c.ground.sample(p.x, p.z) + p.y, p.z); };
    GameObject* cam = GameObject::create("CameraStartPosition", c.root);
    cam->setTag("CameraStartPosition");
    cam->transform().setPosition(above(path.front()));
    for (size_t i = 1; i < path.size(); ++i) {
        GameObject* w = GameObject::create("Waypoint_" + std::to_string(i), cam);
        w->transform().setPosition(above(path[i]));
    }
}

void arena(const Context& c, const MarkersDesc& m) {
    const BarrierRingDesc& ring = m.barrierRing;
    if (ring.radius > 0) {
        GameObject* barriers = GameObject::create("Barriers", c.root);
        // With radius 100, 40 segments and thickness 1, the segments are 9 degrees apart and about
        // 16.7 long: 15.7 to meet at the outer tangents, plus the thickness.
        const float step = 6.2831853f / float(ring.segments);
        // Overlapping segments: no gap a car could slip through at the joints.
        const float length = 2 * ring.radius * std::tan(step * 0.5f) + ring.thickness;
        PartDesc wall{"box", vec3(length, ring.height, ring.thickness), vec3(0, ring.height * 0.5f, 0), vec3(0), "barrier"};
        for (int s = 0; s < ring.segments; ++s) {
            const float a = step * float(s);
            // The third value is the heading: turning a segment by its own angle on the ring sets
            // its length across the radius.
            const vec3 at(ring.radius * std::sin(a), ring.radius * std::cos(a), glm::degrees(a));
            // Sinking the segment by half a unit covers small dips in the ground beneath it.
            GameObject* b = placed(c, "Barrier_" + std::to_string(s), at, -0.5f, barriers);
            b->setTag("barrier");
            c.factory.part(wall, b);
            auto* box = b->addComponent<zd::BoxCollider>();
            // The collider repeats the drawn wall's size and offset; change them together.
            box->size = wall.size;
            box->center = wall.offset;
        }
    }
    std::vector<WorldMarker> starts, spawns;
    for (size_t i = 0; i < m.arenaStarts.size(); ++i) {
        // The car waits on a raised pad until the pad is taken away at the start.
        GameObject* s = placed(c, "ArenaStartPosition_" + std::to_string(i), m.arenaStarts[i].at, 1.5f, nullptr);
        s->setTag("ArenaStartPosition");
        PartDesc pad{"box", vec3(5, 0.4f, 7), vec3(0), vec3(0), "platform"};
        GameObject* platform = c.factory.part(pad, s);
        platform->setName("Platform");
        // Lowering the pad by half its 0.4 height puts its top level with the marker, 1.5 above
        // the ground.
        platform->transform().setLocalPosition(vec3(0, -0.2f, 0));
        auto* box = platform->addComponent<zd::BoxCollider>();
        box->size = vec3(1);
        starts.push_back({s});
    }
    for (size_t i = 0; i < m.robotSpawns.size(); ++i) {
        GameObject* r = placed(c, "RobotSpawn_" + std::to_string(i), m.robotSpawns[i].at, 1.0f, nullptr);
        r->setTag("RobotSpawn");
        spawns.push_back({r});
    }
    // Both lists are finished before either hook runs, and an empty list runs none.
    if (!starts.empty()) WorldHooks::run("ArenaStartPosition", starts);
    if (!spawns.empty()) WorldHooks::run("RobotSpawn", spawns);
}

} // namespace

void WorldMarkers::build(const WorldDescription& w, const HeightGrid& ground, const PropFactory& factory,
                         GameObject* root) {
    const Context c{ground, factory, root};
    const MarkersDesc& m = w.markers;
    if (m.hasStart) {
        GameObject* start = placed(c, "StartPosition", m.start.at, 0, nullptr);
        start->setTag("StartPosition");
        WorldHooks::run("StartPosition", {{start}});
    }
    std::vector<WorldMarker> repairs;
    for (size_t i = 0; i < m.repairPoints.size(); ++i) {
        GameObject* r = placed(c, "RepairPoint_" + std::to_string(i), m.repairPoints[i].at, 0, nullptr);
        r->setTag("RepairPoint");
        glow(c, r, vec3(7, 0.08f, 7));
        repairs.push_back({r});
    }
    if (!repairs.empty()) WorldHooks::run("RepairPoint", repairs);
    holder(c, "PolicePositions", "PolicePosition", m.police, 1.0f);
    holder(c, "RepairHolder", "RepairItemPosition", m.repairHolder, 1.0f);
    std::vector<WorldMarker> contracts;
    for (size_t i = 0; i < m.contracts.size(); ++i) {
        GameObject* p = placed(c, "ContractPosition_" + std::to_string(i), m.contracts[i].at, 0, nullptr);
        p->setTag("ContractPosition");
        glow(c, p, vec3(8, 0.1f, 8));
        auto* trigger = p->addComponent<zd::BoxCollider>();
        trigger->isTrigger = true;
        // The box is 4 high and centred 2 up, so it stands on the marker's height and spans the
        // 8-wide disc.
        trigger->size = vec3(8, 4, 8);
        trigger->center = vec3(0, 2, 0);
        // The offers are passed as a pointer into the caller's description, so a hook that keeps
        // it depends on that description staying alive and unchanged.
        contracts.push_back({p, &m.contracts[i].contracts});
    }
    if (!contracts.empty()) WorldHooks::run("ContractPosition", contracts);
    cameraFlight(c, m);
    arena(c, m);
    WorldHooks::run("World", {{root}});
}

} // namespace ZantorGames
