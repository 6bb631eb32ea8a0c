// A world as its content file describes it: terrain recipe, roads, ramps, ice, props,
// markers and look. Positions are (x, z) in metres from the world's centre; heights
// come from the ground unless a field says otherwise.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Result.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace ZantorGames {

struct NoiseLayerDesc {
    int octaves = 5;
    float frequency = 0.002f; ///< cycles per metre of the first octave
    float amplitude = 40;     ///< metres
    float persistence = 0.5f;
    float lacunarity = 2.0f;
    bool ridged = false;      ///< sharp crests (mountains) instead of round hills
};

struct DunesDesc {
    float amplitude = 0;    ///< metres; 0 = no dunes
    float wavelength = 80;  ///< metres between crests
    float direction = 0;    ///< wind, degrees of yaw
    float sharpness = 2;    ///< higher = sharper crests
    float warp = 25;        ///< metres the crests meander
};

/// A closed floor with rising walls (the arena).
struct BowlDesc {
    float radius = 0;      ///< floor radius (m); 0 = no bowl
    float wallWidth = 60;
    float wallHeight = 25;
};

struct FlatDesc {
    zd::vec2 at{0};
    float radius = 20;
    float blend = 25;
    float height = std::numeric_limits<float>::quiet_NaN(); ///< NaN: the ground at the centre
};

struct ColorStop {
    float height = 0;
    zd::vec4 color{1};
};

struct TerrainDesc {
    float size = 2048;     ///< side of the square (m)
    float cellSize = 4;    ///< grid spacing (m)
    float baseHeight = 0;
    std::vector<NoiseLayerDesc> layers;
    DunesDesc dunes;
    BowlDesc bowl;
    float edgeWidth = 220;  ///< the ground rises toward the border over this width
    float edgeHeight = 70;
    std::vector<FlatDesc> flats;
    float friction = 0.7f;
    int groundIndex = 0;
    std::vector<ColorStop> colors; ///< by height, ascending
    zd::vec4 slopeColor{0.45f, 0.42f, 0.38f, 1};
    float slopeStart = 0.35f; ///< slope (1 - normal.y) where rock colour begins
    float slopeEnd = 0.6f;
    float colorNoise = 0.06f; ///< brightness variation
};

struct RoadDesc {
    std::vector<zd::vec2> points; ///< control points of a smooth curve
    bool closed = false;
    float width = 10;
    float shoulder = 14;       ///< terrain blends back to nature over this distance
    float maxGrade = 0.12f;    ///< rise per metre along the road
    float smoothing = 45;      ///< metres over which the road's height is averaged
    std::string material = "road";
    std::string lineMaterial;  ///< empty: no centre line
    float lift = 0.12f;        ///< strip height above the flattened ground
};

struct MaterialDesc {
    std::string name;
    zd::vec4 color{1};
    float metallic = 0;
    float smoothness = 0.2f;
    zd::vec3 emissive{0};
};

struct PartDesc {
    std::string shape = "box"; ///< box, roundedBox, cylinder, cone, sphere, wedge, arch
    zd::vec3 size{1};
    zd::vec3 offset{0};        ///< from the prop's base point
    zd::vec3 rotation{0};      ///< degrees
    std::string material;
};

struct PropKindDesc {
    std::string name;
    std::vector<PartDesc> parts;
    bool collider = true;
    zd::vec3 colliderSize{0};   ///< zero: the bounds of the parts
    zd::vec3 colliderCenter{0};
    std::string tag;
    float sink = 0;             ///< metres pushed into the ground
    float flatten = 0;          ///< radius flattened under fixed placements
};

struct PlacementDesc {
    std::string kind;
    std::vector<zd::vec3> at;   ///< x, z, yaw
    int scatter = 0;            ///< copies at random spots
    zd::vec4 area{0};           ///< x0, z0, x1, z1; zero: the playable square
    float minScale = 1, maxScale = 1;
    float roadClearance = 6;    ///< scattered copies stay this far off road edges
    float nearRoad = 0;         ///< > 0: scattered copies stand within this band beyond the clearance
    float maxSlope = 0.5f;
    int road = -1;              ///< along this road
    float spacing = 30;
    float offset = 0;           ///< sideways from the road's centre
    bool bothSides = false;
    bool randomYaw = true;
};

struct RampDesc {
    zd::vec3 at{0}; ///< x, z, yaw
    float length = 14, width = 7, height = 2.5f;
};

struct IceDesc {
    zd::vec3 at{0}; ///< x, z, yaw
    zd::vec2 size{30, 20};
    float friction = 0.08f;
};

struct MarkerDesc {
    zd::vec3 at{0}; ///< x, z, yaw
};

/// One delivery offered at a contract position.
struct ContractOfferDesc {
    std::string title = "Delivery";
    int cost = 10;
    int reward = 20;
    int bestTime = 100; ///< s
    int duration = 200; ///< s
    int destination = -1; ///< index among the world's contract positions
};

struct ContractSpotDesc {
    zd::vec3 at{0};
    std::vector<ContractOfferDesc> contracts;
};

struct BarrierRingDesc {
    float radius = 0; ///< 0: no ring
    int segments = 48;
    float height = 4;
    float thickness = 2;
};

struct MarkersDesc {
    MarkerDesc start;
    bool hasStart = false;
    std::vector<MarkerDesc> repairPoints, police, repairHolder;
    std::vector<ContractSpotDesc> contracts;
    std::vector<zd::vec3> cameraPath; ///< absolute x, y above ground, z; empty: a default sweep
    std::vector<MarkerDesc> arenaStarts, robotSpawns;
    BarrierRingDesc barrierRing;
};

struct LookDesc {
    zd::vec3 skyTop{0.20f, 0.42f, 0.80f}, skyHorizon{0.72f, 0.82f, 0.92f}, skyGround{0.36f, 0.34f, 0.30f};
    zd::vec3 ambientSky{0.45f, 0.52f, 0.62f}, ambientGround{0.25f, 0.22f, 0.18f};
    float ambientIntensity = 1;
    zd::vec3 fogColor{0.7f, 0.78f, 0.86f};
    float fogStart = 80, fogEnd = 340;
    zd::vec3 sunAngles{45, 30, 0}; ///< pitch, yaw, roll (degrees)
    zd::vec3 sunColor{1, 0.96f, 0.9f};
    float sunIntensity = 1.1f;
};

struct WorldDescription {
    std::string name;
    uint32_t seed = 1;
    TerrainDesc terrain;
    std::vector<RoadDesc> roads;
    std::vector<MaterialDesc> materials;
    std::vector<PropKindDesc> kinds;
    std::vector<PlacementDesc> placements;
    std::vector<RampDesc> ramps;
    std::vector<IceDesc> ice;
    MarkersDesc markers;
    LookDesc look;
};

/// Reads a world file; an error names the file and the field.
zd::Result<WorldDescription> readWorldDescription(const std::filesystem::path& file);
zd::Result<WorldDescription> parseWorldDescription(const nlohmann::json& json, const std::string& fileName);

} // namespace ZantorGames
