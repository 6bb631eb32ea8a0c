/*
 * Turns a world description into scene objects in five steps: ground shape, terrain, road and ramp
 * surfaces, props, markers. The steps hand results on through members: the height grid and road
 * network come first, then the root object that later groups hang from. They therefore have to run
 * in that order, whether called at once or queued as build stages. Anything placed on the ground
 * takes its height from the finished grid.
 */
#include "content/worlds/WorldBuilder.h"

#include "content/worlds/PropShapes.h"
#include "content/worlds/RoadMap.h"
#include "content/worlds/TerrainLod.h"
#include "content/worlds/TerrainMeshes.h"
#include "content/worlds/TerrainShaper.h"
#include "content/worlds/WorldLook.h"
#include "content/worlds/WorldMarkers.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <cmath>

namespace ZantorGames {

using zd::vec2;
using zd::vec3;

// The factory is built from the member because the parameter has been moved from by then. This
// relies on _world being declared before _factory and _rng, as members initialise in declaration
// order.
WorldBuilder::WorldBuilder(WorldDescription world)
    : _world(std::move(world)), _factory(_world), _rng(_world.seed) {}

// The lambdas hold the shared pointer by value, which keeps the builder and its half-built state
// alive between stages. Keep the sequence equal to the one in buildAll.
void WorldBuilder::addStages(std::shared_ptr<WorldBuilder> b, zd::SceneBuild& build) {
    build.stage([b] { b->shapeGround(); }, 3);
    build.stage([b] { b->buildTerrain(); }, 3);
    build.stage([b] { b->buildSurfaces(); }, 1);
    build.stage([b] { b->buildProps(); }, 2);
    build.stage([b] { b->buildMarkers(); }, 1);
}

void WorldBuilder::buildAll() {
    shapeGround();
    buildTerrain();
    buildSurfaces();
    buildProps();
    buildMarkers();
}

// A null parent means the world's root, so buildTerrain must have created it first.
zd::GameObject* WorldBuilder::group(const std::string& name, zd::GameObject* parent) {
    return zd::GameObject::create(name, parent ? parent : _root);
}

void WorldBuilder::shapeGround() {
    _grid = TerrainShaper::generate(_world.terrain, _world.seed);
    // A copy, so the pads added below don't alter the description. The recipe's own pads stay at
    // the front and are applied first.
    std::vector<FlatDesc> flats = _world.terrain.flats;
    // Buildings, ramps, ice and arena pads stand on level pads cut into the ground.
    for (const auto& p : _world.placements)
        if (const PropKindDesc* k = _factory.kind(p.kind); k && k->flatten > 0)
            for (vec3 at : p.at) flats.push_back({vec2(at.x, at.y), k->flatten, k->flatten * 0.8f});
    // The pad reaches past the ramp's ends: a ramp 10 m long and 4 m wide gets a radius of 10 m,
    // then 18 m of blend.
    for (const auto& r : _world.ramps)
        flats.push_back({vec2(r.at.x, r.at.y), std::max(r.length, r.width) * 0.7f + 3, 18});
    for (const auto& i : _world.ice) flats.push_back({vec2(i.at.x, i.at.y), std::max(i.size.x, i.size.y) * 0.6f + 4, 20});
    // Whatever stands at a marker (a car, a repair item, a contract sign) gets a level pad.
    const MarkersDesc& m = _world.markers;
    // Here at.y is the world's Z; the ground plane is stored in the first two components.
    auto pad = [&](vec3 at, float radius) { flats.push_back({vec2(at.x, at.y), radius, 10}); };
    if (m.hasStart) pad(m.start.at, 6);
    for (const auto* list : {&m.repairPoints, &m.police, &m.repairHolder, &m.arenaStarts, &m.robotSpawns})
        for (const MarkerDesc& d : *list) pad(d.at, 6);
    for (const auto& c : m.contracts) pad(c.at, 7);
    // Applied in list order, so where two pads overlap the later one decides the height inside its
    // own radius.
    for (const auto& f : flats) TerrainShaper::flatten(_grid, f);
    // Roads come after the pads because they follow the ground they find; levelling a pad later
    // would shift the terrain under a finished road.
    _roads.build(_world.roads, _grid);
}

void WorldBuilder::buildTerrain() {
    _root = zd::GameObject::create(_world.name);
    zd::GameObject* terrain = group("Terrain");
    terrain->setLayer(zd::Layers::Terrain);
    zd::GameObject* ground = group("Ground", terrain);
    ground->setLayer(zd::Layers::Terrain);
    // Collider heights are laid out from the grid's corner, so this object moves there. The chunk
    // meshes already hold world coordinates and their objects get no offset.
    ground->transform().setPosition(vec3(_grid.origin().x, 0, _grid.origin().y));
    auto* field = ground->addComponent<zd::HeightFieldCollider>();
    field->columns = field->rows = _grid.samples();
    field->cellSize = _grid.cell();
    // The same finished grid feeds the chunk meshes below, which keeps collision and the fine
    // ground in agreement. Changing the grid after this step would part them.
    field->heights = _grid.heights();
    field->material.friction = _world.terrain.friction;
    field->material.groundIndex = _world.terrain.groundIndex;
    auto groundMaterial = zd::Material::make(zd::vec4(1), 0, 0.08f);
    groundMaterial->surface = zd::Surface::Ground;
    groundMaterial->surfaceParams.x = 1;
    auto* lod = terrain->addComponent<TerrainLod>();
    int index = 0;
    auto show = [&](const zd::MeshPtr& mesh, const std::string& name) {
        zd::GameObject* o = group(name, terrain);
        o->setLayer(zd::Layers::Terrain);
        o->addComponent<zd::MeshRenderer>(mesh, groundMaterial)->castShadows = false; // the ground only receives
        return o;
    };
    for (auto& chunk : TerrainMeshes::build(_grid, _world.terrain, _roads, _world.seed)) {
        TerrainLod::Chunk c;
        c.centre = chunk.centre;
        c.fine = show(chunk.fine, "Chunk_" + std::to_string(index));
        // A chunk near a road, or with an odd side, has one mesh for both distances. Sharing the
        // object as well makes TerrainLod skip it, where two objects would draw the same ground
        // twice.
        c.coarse = chunk.coarse == chunk.fine ? c.fine : show(chunk.coarse, "ChunkFar_" + std::to_string(index));
        // Coarse until the first frame with a camera picks what is near.
        c.fineShown = c.coarse == c.fine;
        // The active state must match fineShown, because TerrainLod switches objects only when
        // that flag changes. A mismatch would leave both meshes visible.
        if (!c.fineShown) c.fine->setActive(false);
        lod->chunks.push_back(c);
        ++index;
    }
}

void WorldBuilder::buildSurfaces() {
    zd::GameObject* roads = group("Roads");
    // Pieces of about 200 m, so what is behind the camera or far away is culled.
    constexpr size_t kPiece = 100;
    for (int r = 0; r < _roads.roadCount(); ++r) {
        // Road indices are shared between the network and the description, here and in the map
        // below.
        const RoadDesc& d = _world.roads[size_t(r)];
        const zd::MaterialPtr material = roadMaterial(d);
        // The material's z parameter is the margin drawn on each side: a paved road 7 m wide
        // becomes a strip of 9 m.
        const float width = d.width + 2 * material->surfaceParams.z;
        // Later roads sit a little higher, so where two cross one is cleanly on top.
        const float lift = d.lift + 0.02f * float(r);
        const size_t end = _roads.stripEnd(r);
        for (size_t first = 0; first < end; first += kPiece) {
            // Neighbouring pieces share their boundary sample, so no gap opens between them. An
            // end of 250 gives 0 to 100, 100 to 200 and 200 to 250.
            const size_t last = std::min(end, first + kPiece);
            const std::string id = std::to_string(r) + "_" + std::to_string(first / kPiece);
            zd::GameObject* strip = group("Road_" + id, roads);
            strip->setLayer(zd::Layers::Terrain);
            strip->addComponent<zd::MeshRenderer>(_roads.stripMesh(r, _grid, width, lift, first, last), material)
                ->castShadows = false;
        }
    }
    auto* map = _root->addComponent<RoadMap>();
    map->origin = _grid.origin();
    map->size = _grid.size();
    for (int r = 0; r < _roads.roadCount(); ++r) {
        const RoadDesc& d = _world.roads[size_t(r)];
        // The map gets the width from the description, without the margin added to the drawn
        // strip.
        RoadMap::Line line{{}, d.width, d.surface == "paved", d.closed};
        for (const RoadSample& s : _roads.samples(r)) line.points.push_back(s.at);
        map->lines.push_back(std::move(line));
    }
    // Ramps are the stunt platforms a pursuit takes away.
    zd::GameObject* platforms = group("Platforms");
    platforms->setTag("Platforms");
    const zd::MeshPtr wedge = PropShapes::get("wedge");
    for (size_t i = 0; i < _world.ramps.size(); ++i) {
        const RampDesc& r = _world.ramps[i];
        zd::GameObject* ramp = group("Ramp_" + std::to_string(i), platforms);
        // Sunk by 5 cm so the wedge's lower edge doesn't hover over small unevenness.
        ramp->transform().setPosition(vec3(r.at.x, groundAt(r.at.x, r.at.y) - 0.05f, r.at.y));
        ramp->transform().setEulerAngles(vec3(0, r.at.z, 0));
        // Size goes on a child, leaving the ramp object itself unscaled. Renderer and collider
        // both sit on that child and use the same wedge, so they share one transform.
        zd::GameObject* body = group("Wedge", ramp);
        body->transform().setLocalScale(vec3(r.width, r.height, r.length));
        body->addComponent<zd::MeshRenderer>(wedge, _factory.material("ramp"));
        auto* mc = body->addComponent<zd::MeshCollider>();
        mc->vertices = wedge->positions;
        mc->indices = wedge->indices;
    }
    zd::GameObject* iceGroup = group("Ice");
    const zd::MeshPtr slab = PropShapes::get("roundedBox");
    for (size_t i = 0; i < _world.ice.size(); ++i) {
        const IceDesc& d = _world.ice[i];
        zd::GameObject* ice = group("IcePatch_" + std::to_string(i), iceGroup);
        ice->setLayer(zd::Layers::Terrain);
        // The object's origin is the top of the ice, 4 cm above the ground at its centre. With the
        // box centre 0.15 m lower and 0.3 m of thickness, the collider reaches 0.26 m into the
        // ground.
        ice->transform().setPosition(vec3(d.at.x, groundAt(d.at.x, d.at.y) + 0.04f, d.at.y));
        ice->transform().setEulerAngles(vec3(0, d.at.z, 0));
        zd::GameObject* sheet = group("Sheet", ice);
        sheet->transform().setLocalPosition(vec3(0, -0.15f, 0));
        sheet->transform().setLocalScale(vec3(d.size.x, 0.3f, d.size.y));
        sheet->addComponent<zd::MeshRenderer>(slab, _factory.material("ice"))->castShadows = false;
        // This sits on the unscaled parent, so its size is given in metres. Keep it equal to the
        // sheet's scale, and its centre equal to the sheet's offset.
        auto* box = ice->addComponent<zd::BoxCollider>();
        box->size = vec3(d.size.x, 0.3f, d.size.y);
        box->center = vec3(0, -0.15f, 0);
        box->material.friction = d.friction;
        box->material.groundIndex = 3;
    }
}

// Works on a copy, since the surface settings depend on this road's width and must not leak into
// other users of the factory's material. In both cases x is the full drawn width and z the margin
// that buildSurfaces adds per side: a 4 m track gives 5.6 and 0.8. Other surface names keep the
// base material's values, margin included.
zd::MaterialPtr WorldBuilder::roadMaterial(const RoadDesc& d) const {
    auto m = std::make_shared<zd::Material>(*_factory.material(d.material));
    if (d.surface == "paved") {
        m->surface = zd::Surface::Paved;
        m->surfaceParams = zd::vec4(d.width + 2.0f, d.lineMaterial.empty() ? 0.0f : 1.0f, 1.0f, float(d.lanes));
    } else if (d.surface == "track") {
        m->surface = zd::Surface::Track;
        m->surfaceParams = zd::vec4(d.width + 1.6f, 0, 0.8f, 1);
    }
    return m;
}

void WorldBuilder::buildProps() {
    zd::GameObject* props = group("Props");
    PropBatches batches(group("PropBatches", props));
    // Points at a local object, so it is valid only during this call and is cleared before the
    // function returns.
    _batches = &batches;
    for (size_t i = 0; i < _world.placements.size(); ++i) {
        const PlacementDesc& p = _world.placements[i];
        const PropKindDesc* kind = _factory.kind(p.kind);
        if (!kind) continue; // the reader has already refused unknown kinds
        // Each placement draws from its own sequence, so thinning one (quality) moves no other.
        _rng.seed(_world.seed * 7919u + uint32_t(i));
        // The third component of a listed spot is its heading; the height comes from the grid.
        for (vec3 at : p.at) _factory.spawn(*kind, vec3(at.x, groundAt(at.x, at.y), at.y), at.z, 1, props, _batches);
        // A negative index means no road. Listed spots, a road row and scattering can be combined
        // in one placement.
        if (p.road >= 0) placeAlongRoad(p, *kind, props);
        if (p.scatter > 0) scatter(p, *kind, props);
    }
    // Has to follow the last spawn, as the loop above is still adding to the batches.
    batches.finish();
    _batches = nullptr;
}

void WorldBuilder::placeAlongRoad(const PlacementDesc& p, const PropKindDesc& kind, zd::GameObject* parent) {
    const auto& samples = _roads.samples(p.road);
    // Rounds down to whole samples: a spacing of 15 m takes every seventh one, 14 m apart. The
    // minimum of 1 keeps the loop advancing when the spacing is under 2 m.
    const int every = std::max(1, int(p.spacing / 2.0f)); // samples are two metres apart
    for (size_t i = 0; i < samples.size(); i += size_t(every)) {
        const RoadSample& s = samples[i];
        // A quarter turn of the tangent: a road heading along +Z has its side vector along +X.
        const vec2 side(s.tangent.y, -s.tangent.x);
        // Heading in degrees, 0 along +Z and 90 along +X. Props on the second side are turned half
        // round, mirroring the first.
        const float yaw = glm::degrees(std::atan2(s.tangent.x, s.tangent.y));
        for (int k = 0; k < (p.bothSides ? 2 : 1); ++k) {
            const vec2 at = s.at + side * (k == 0 ? p.offset : -p.offset);
            if (!_grid.contains(at.x, at.y, 4)) continue;
            // Beside its road a prop must not stand on another one (a crossing road, a junction):
            // no road edge may be much nearer than its own (the grid blurs the distance by a cell).
            const float own = std::abs(p.offset) - _world.roads[size_t(p.road)].width * 0.5f;
            // With an offset of 6 m on a road 7 m wide, the prop's own edge is 2.5 m away; on 2 m
            // cells it is dropped if any edge is nearer than 0.7 m. Props meant to stand on the
            // road have no positive distance and skip the test.
            if (own > 0 && _roads.edgeDistance(at.x, at.y) < own - _grid.cell() * 0.9f) continue;
            _factory.spawn(kind, vec3(at.x, groundAt(at.x, at.y), at.y), yaw + (k == 0 ? 0.0f : 180.0f), p.minScale, parent,
                           _batches);
        }
    }
}

void WorldBuilder::scatter(const PlacementDesc& p, const PropKindDesc& kind, zd::GameObject* parent) {
    // Keeps props off the outer half of the rising border.
    const float margin = _world.terrain.edgeWidth * 0.5f;
    const float half = _grid.size() * 0.5f - margin;
    // The area holds minimum X, minimum Z, maximum X and maximum Z. All zeros stands for the whole
    // map inside the margin.
    const zd::vec4 area = glm::length(p.area) > 0 ? p.area : zd::vec4(-half, -half, half, half);
    std::uniform_real_distribution<float> ux(area.x, area.z), uz(area.y, area.w), u01(0, 1);
    const vec2 start(_world.markers.start.at.x, _world.markers.start.at.y);
    int placed = 0;
    // Loose greenery and clutter (no collider) thins out on lower quality levels.
    const int count = kind.collider ? p.scatter
                                    : int(std::lround(float(p.scatter) * zd::QualitySettings::settings().vegetationDensity));
    // Rejection sampling; the cap keeps a crowded recipe from looping for long.
    size_t roadSamples = 0;
    for (int r = 0; r < _roads.roadCount(); ++r) roadSamples += _roads.samples(r).size();
    // Without road samples the placement falls back to its area, which also avoids a modulo by
    // zero below.
    const bool nearRoad = p.nearRoad > 0 && roadSamples > 0;
    // Every rejected spot uses up a try, so a crowded map can end with fewer props than requested.
    for (int tries = 0; placed < count && tries < count * 20; ++tries) {
        vec2 at(ux(_rng), uz(_rng));
        if (nearRoad) {
            // A random road spot, then sideways past the clearance into the band.
            size_t k = size_t(u01(_rng) * float(roadSamples)) % roadSamples;
            // The pick indexes the samples of all roads laid end to end, which gives longer roads
            // a larger share. With 300 and 200 samples, 350 becomes sample 50 of the second road.
            int r = 0;
            while (k >= _roads.samples(r).size()) k -= _roads.samples(r++).size();
            const RoadSample& s = _roads.samples(r)[k];
            const float side = u01(_rng) < 0.5f ? -1.0f : 1.0f;
            // For a road 7 m wide, a clearance of 3 and a band of 20, props land 8.5 to 28.5 m
            // from the centre line. The area is not consulted for these spots.
            const float off = _world.roads[size_t(r)].width * 0.5f + p.roadClearance + 2 + u01(_rng) * p.nearRoad;
            at = s.at + vec2(s.tangent.y, -s.tangent.x) * (side * off);
            if (!_grid.contains(at.x, at.y, margin)) continue;
        }
        const float scale = p.minScale + (p.maxScale - p.minScale) * u01(_rng);
        const float yaw = p.randomYaw ? u01(_rng) * 360 : 0;
        // Larger props need more room: a clearance of 3 m at scale 1.5 asks for 6 m. Spots from
        // the road band are tested too, since another road or a bend may be closer.
        if (_roads.edgeDistance(at.x, at.y) < p.roadClearance + 2 * scale) continue;
        // Zero on level ground and about 0.29 on a 45 degree slope, so maxSlope is not an angle.
        if (1 - _grid.normal(at.x, at.y).y > p.maxSlope) continue;
        if (_world.markers.hasStart && glm::length(at - start) < 25) continue;
        bool clear = true;
        // Ramps and ice are treated as circles around their centres, which ignores their heading.
        for (const auto& r : _world.ramps)
            if (glm::length(at - vec2(r.at.x, r.at.y)) < r.length + 6) clear = false;
        for (const auto& i : _world.ice)
            if (glm::length(at - vec2(i.at.x, i.at.y)) < std::max(i.size.x, i.size.y) * 0.6f + 3) clear = false;
        if (!clear) continue;
        _factory.spawn(kind, vec3(at.x, groundAt(at.x, at.y), at.y), yaw, scale, parent, _batches);
        ++placed;
    }
}

// Needs the root object and the shaped grid, so it cannot run before buildTerrain.
void WorldBuilder::buildMarkers() {
    WorldLook::apply(_world.look, _root);
    WorldMarkers::build(_world, _grid, _factory, _root);
}

} // namespace ZantorGames
