// Builds one world from its description into the scene being built: ground, roads,
// ramps, ice, props, tagged markers and look. The work is split into stages so an
// asynchronous load spreads it over frames and the loader page shows progress.
#pragma once

#include "content/worlds/HeightGrid.h"
#include "content/worlds/PropFactory.h"
#include "content/worlds/RoadNetwork.h"
#include "content/worlds/WorldDescription.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

#include <memory>
#include <random>

namespace ZantorGames {

class WorldBuilder {
public:
    explicit WorldBuilder(WorldDescription world);

    /// Queues the stages of the build (run at once by a synchronous load).
    static void addStages(std::shared_ptr<WorldBuilder> builder, zd::SceneBuild& build);
    /// Every stage in order, now.
    void buildAll();

    void shapeGround();   ///< heights, flats and roads (no objects yet)
    void buildTerrain();  ///< collider and mesh chunks
    void buildSurfaces(); ///< road strips, ramps, ice
    void buildProps();
    void buildMarkers();  ///< markers, hooks and look

    const WorldDescription& world() const { return _world; }
    const HeightGrid& ground() const { return _grid; }
    const RoadNetwork& roads() const { return _roads; }
    zd::GameObject* root() const { return _root; }
    /// The ground height at a world (x, z).
    float groundAt(float x, float z) const { return _grid.sample(x, z); }

private:
    zd::GameObject* group(const std::string& name, zd::GameObject* parent = nullptr);
    /// The road's material with the strip pattern its surface asks for.
    zd::MaterialPtr roadMaterial(const RoadDesc& d) const;
    void placeAlongRoad(const PlacementDesc& p, const PropKindDesc& kind, zd::GameObject* parent);
    void scatter(const PlacementDesc& p, const PropKindDesc& kind, zd::GameObject* parent);

    WorldDescription _world;
    HeightGrid _grid;
    RoadNetwork _roads;
    PropFactory _factory;
    std::mt19937 _rng;
    zd::GameObject* _root = nullptr;
    PropBatches* _batches = nullptr; ///< while the props are built
};

} // namespace ZantorGames
