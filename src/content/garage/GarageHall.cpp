/*
 * Assembles the showroom in code under one hall object at the origin and returns pointers to the
 * places other code needs. Small helpers make the repeated parts: solid blocks with matching
 * collider and mesh, empty view markers, lamps and tappable spots. The display pieces share the
 * centre x = 0, z = 2 in world coordinates, so moving the stage means moving the disc, ring,
 * colliders, lamp, viewpoints and hot spots together. Building the hall also overwrites parts of
 * the current render settings in place.
 */
#include "content/garage/GarageHall.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "ui/customize/CustomizeItemScript.h"

namespace zd::content::garage {
namespace {

// One size feeds both the collider and the mesh, so what is drawn and what blocks cannot drift
// apart. Both are centred on pos: a block standing on the floor needs y at half its height.
GameObject* solid(const char* name, GameObject* parent, vec3 pos, vec3 size, vec4 color, float metal = 0, float smooth = 0.3f) {
    auto* o = GameObject::create(name, parent);
    o->transform().setPosition(pos);
    o->addComponent<BoxCollider>()->size = size;
    o->addComponent<MeshRenderer>(meshes::box(size), Material::make(color, metal, smooth));
    return o;
}

// The object has nothing to draw or hit; it only carries a position and angles for whoever reads
// the anchor.
GameObject* look(const char* name, GameObject* parent, vec3 pos, vec3 euler) {
    auto* o = GameObject::create(name, parent);
    o->transform().setPosition(pos);
    o->transform().setEulerAngles(euler);
    return o;
}

void lamp(GameObject* parent, vec3 pos, vec3 color, float intensity, float range) {
    auto* o = GameObject::create("CeilingLamp", parent);
    o->transform().setPosition(pos);
    auto* l = o->addComponent<Light>();
    l->type = LightType::Point;
    l->color = color;
    l->intensity = intensity;
    l->range = range;
    auto* panel = GameObject::create("LampPanel", o);
    // buildHall hangs the lamp at 5.85, which puts this panel at 5.9, level with the underside of
    // the ceiling.
    panel->transform().setLocalPosition({0, 0.05f, 0});
    panel->addComponent<MeshRenderer>(meshes::box({2.4f, 0.08f, 0.5f}), Material::make(vec4(1.4f, 1.4f, 1.3f, 1), 0, 0.9f));
}

void hotSpot(const char* name, GameObject* parent, vec3 pos) {
    auto* o = GameObject::create(name, parent);
    o->setLayer(Layers::HotSpot);
    o->transform().setPosition(pos);
    auto* c = o->addComponent<SphereCollider>();
    // The trigger reaches 0.6 while the ring is drawn at 0.22, so the sphere that can be hit is
    // much wider than the visible marker.
    c->radius = 0.6f;
    c->isTrigger = true;
    // A glowing ring the player can see and tap; the item turns it toward the camera.
    auto* ring = GameObject::create("Marker", o);
    ring->setLayer(Layers::HotSpot);
    ring->transform().setLocalEulerAngles({90, 0, 0});
    auto glow = Material::make(vec4(1.0f, 0.55f, 0.12f, 1), 0, 0.8f);
    glow->emissive = vec3(0.9f, 0.45f, 0.08f);
    ring->addComponent<MeshRenderer>(meshes::torus(0.22f, 0.035f), glow);
    auto* dot = GameObject::create("Dot", o);
    dot->setLayer(Layers::HotSpot);
    dot->addComponent<MeshRenderer>(meshes::sphere(0.07f), glow);
    o->addComponent<ZantorGames::CustomizeItemScript>();
}

} // namespace

HallAnchors buildHall() {
    auto& look3d = RenderSettings::current();
    look3d.ambientSky = {0.42f, 0.45f, 0.52f};
    look3d.ambientGround = {0.16f, 0.15f, 0.14f};
    look3d.fog = false;
    look3d.cloudCover = 0; // indoors

    GameObject* hall = GameObject::create("GarageHall");
    const float h = kHallHalfSize, wallHeight = 6;
    const vec4 wall(0.36f, 0.38f, 0.42f, 1), trim(0.12f, 0.13f, 0.15f, 1);
    // The slab is 0.2 thick and centred at -0.1, which puts its top at y = 0, the level the other
    // heights count from.
    solid("Floor", hall, {0, -0.1f, 0}, {2 * h, 0.2f, 2 * h}, vec4(0.3f, 0.31f, 0.33f, 1), 0.1f, 0.6f)->setLayer(Layers::Terrain);
    solid("BackWall", hall, {0, wallHeight / 2, h}, {2 * h, wallHeight, 0.3f}, wall);
    solid("FrontWall", hall, {0, wallHeight / 2, -h}, {2 * h, wallHeight, 0.3f}, wall);
    solid("LeftWall", hall, {-h, wallHeight / 2, 0}, {0.3f, wallHeight, 2 * h}, wall);
    solid("RightWall", hall, {h, wallHeight / 2, 0}, {0.3f, wallHeight, 2 * h}, wall);
    solid("Ceiling", hall, {0, wallHeight, 0}, {2 * h, 0.2f, 2 * h}, vec4(0.2f, 0.2f, 0.22f, 1));
    // A skirting band and an accent stripe make the walls read as a room, not a box.
    solid("Skirting", hall, {0, 0.25f, h - 0.2f}, {2 * h, 0.5f, 0.1f}, trim);
    // The wall's inner face is at h - 0.15 = 11.85; a band 0.1 thick centred at 11.8 ends exactly
    // there and stands out by 0.1.
    solid("Stripe", hall, {0, 2.6f, h - 0.2f}, {2 * h, 0.25f, 0.1f}, vec4(0.95f, 0.45f, 0.1f, 1), 0, 0.6f);
    solid("Workbench", hall, {-h + 1, 0.5f, 5}, {1.2f, 1, 4}, vec4(0.45f, 0.3f, 0.18f, 1));
    solid("ToolCabinet", hall, {h - 0.8f, 1, 4}, {1, 2, 2.4f}, vec4(0.7f, 0.12f, 0.1f, 1), 0.3f, 0.6f);
    solid("TyreStack", hall, {h - 1.2f, 0.6f, -5}, {1.4f, 1.2f, 1.4f}, vec4(0.08f, 0.08f, 0.09f, 1));

    auto* sun = GameObject::create("HallFill", hall);
    sun->transform().setEulerAngles({55, 30, 0});
    auto* fill = sun->addComponent<Light>();
    fill->type = LightType::Directional;
    fill->intensity = 0.55f;
    fill->color = {0.95f, 0.96f, 1};
    fill->shadows = true;
    for (float x : {-6.0f, 0.0f, 6.0f})
        for (float z : {-6.0f, 0.0f, 6.0f}) lamp(hall, {x, wallHeight - 0.15f, z}, {1, 0.97f, 0.9f}, 1.3f, 11);

    // The stage's own light, so even a black car shows its lines.
    auto* stageLamp = GameObject::create("StageLight", hall);
    stageLamp->transform().setPosition({0, 4.6f, 2});
    auto* spot = stageLamp->addComponent<Light>();
    spot->type = LightType::Point;
    spot->intensity = 2.2f;
    spot->range = 9;

    HallAnchors a;
    a.displaySpot = look("placeToInstantiate", hall, {0, 0.15f, 2}, {0, 200, 0});
    auto* stage = GameObject::create("DisplayStage", hall);
    stage->transform().setPosition({0, 0.01f, 2});
    stage->addComponent<MeshRenderer>(meshes::cylinder(3.2f, 0.1f, 48), Material::make(vec4(0.5f, 0.52f, 0.56f, 1), 0.6f, 0.8f));
    auto* ring = GameObject::create("DisplayRing", hall);
    ring->transform().setPosition({0, 0.03f, 2});
    ring->addComponent<MeshRenderer>(meshes::torus(kCircleRadius, 0.05f, 64, 8), Material::make(vec4(1.6f, 0.7f, 0.2f, 1), 0, 0.9f));
    // The disc above has no collider. This box fills y from 0 to 0.1, so its top matches
    // kStageTop, and since solid always adds a renderer, that is switched off to leave only the
    // collision.
    auto* spotCollider = solid("StageCollider", hall, {0, 0.05f, 2}, {6, 0.1f, 6}, vec4(0));
    spotCollider->getComponent<MeshRenderer>()->setEnabled(false);

    a.displayCircle = GameObject::create("DisplayCircle", hall);
    a.displayCircle->setLayer(Layers::DisplayCircle);
    a.displayCircle->transform().setPosition({0, 1, 2});
    auto* trigger = a.displayCircle->addComponent<SphereCollider>();
    // 4.2 + 1.2 gives 5.4, so the trigger reaches past the drawn ring on the floor.
    trigger->radius = kCircleRadius + 1.2f;
    trigger->isTrigger = true;

    // From the centre at x = 0, z = 2 this is sqrt(4 + 11.56), about 3.9 m away, inside the 4.2 m
    // circle.
    a.startPosition = look("StartPosition", hall, {-2.0f, 0, -1.4f}, {0, 30, 0});
    a.startPosition->setTag("StartPosition");
    // The yaw aims at the stage: from (-4.6, -2.4) to (0, 2) the offset is (4.6, 4.4), close to 45
    // degrees. bodyColorView does the same from the other side with -42.
    a.customizeView = look("customizeDefaultCameraHolder", hall, {-4.6f, 2.2f, -2.4f}, {14, 45, 0});
    a.wheelView = look("wheelCameraHolder", hall, {-3.9f, 0.95f, -0.28f}, {6, 70, 0});
    a.bodyColorView = look("bodyColorCameraHolder", hall, {3.8f, 2.8f, -2.2f}, {22, -42, 0});
    hotSpot("Wheelcustomize", hall, {1.3f, 0.55f, -1.25f});
    hotSpot("Paintcustomize", hall, {0.3f, 2.45f, 0});
    return a;
}

} // namespace zd::content::garage
