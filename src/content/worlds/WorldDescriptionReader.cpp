#include "content/worlds/WorldDescription.h"
#include "content/worlds/WorldFields.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace ZantorGames {

using zd::vec2;
using zd::vec3;
using zd::vec4;

namespace {

constexpr std::array kShapes = {"box", "roundedBox", "cylinder", "cone", "sphere", "blob", "blade", "wedge", "arch"};

vec3 rgb(vec4 c) { return vec3(c); }

/// (x, z, yaw) rows; yaw is optional.
std::vector<vec3> points3(WorldFields& f, std::string_view name) {
    std::vector<vec3> out;
    for (auto& r : f.rows(name, 2)) out.push_back(vec3(r[0], r[1], r.size() > 2 ? r[2] : 0.0f));
    return out;
}

std::vector<MarkerDesc> markers(WorldFields& f, std::string_view name) {
    std::vector<MarkerDesc> out;
    for (vec3 p : points3(f, name)) out.push_back({p});
    return out;
}

void readTerrain(WorldFields f, TerrainDesc& t) {
    t.size = f.number("size", t.size);
    t.cellSize = f.number("cellSize", t.cellSize);
    if (t.size < 64) f.fail("size", "must be at least 64 metres");
    if (t.cellSize < 0.5f || t.cellSize > t.size / 8) f.fail("cellSize", "must be between 0.5 and size / 8");
    t.baseHeight = f.number("baseHeight", t.baseHeight);
    for (auto& l : f.objects("noise")) {
        NoiseLayerDesc n;
        n.octaves = std::clamp(l.integer("octaves", n.octaves), 1, 10);
        n.frequency = l.number("frequency", n.frequency);
        n.amplitude = l.number("amplitude", n.amplitude);
        n.persistence = l.number("persistence", n.persistence);
        n.lacunarity = l.number("lacunarity", n.lacunarity);
        n.ridged = l.flag("ridged", n.ridged);
        t.layers.push_back(n);
    }
    auto d = f.object("dunes");
    t.dunes.amplitude = d.number("amplitude", t.dunes.amplitude);
    t.dunes.wavelength = std::max(1.0f, d.number("wavelength", t.dunes.wavelength));
    t.dunes.direction = d.number("direction", t.dunes.direction);
    t.dunes.sharpness = d.number("sharpness", t.dunes.sharpness);
    t.dunes.warp = d.number("warp", t.dunes.warp);
    auto b = f.object("bowl");
    t.bowl.radius = b.number("radius", t.bowl.radius);
    t.bowl.wallWidth = b.number("wallWidth", t.bowl.wallWidth);
    t.bowl.wallHeight = b.number("wallHeight", t.bowl.wallHeight);
    t.edgeWidth = f.number("edgeWidth", t.edgeWidth);
    t.edgeHeight = f.number("edgeHeight", t.edgeHeight);
    for (auto& fl : f.objects("flats")) {
        FlatDesc flat;
        flat.at = fl.vec2("at", flat.at);
        flat.radius = fl.number("radius", flat.radius);
        flat.blend = fl.number("blend", flat.blend);
        flat.height = fl.number("height", flat.height);
        t.flats.push_back(flat);
    }
    t.friction = f.number("friction", t.friction);
    t.groundIndex = f.integer("groundIndex", t.groundIndex);
    for (auto& c : f.objects("colors")) t.colors.push_back({c.number("height", 0), c.color("color", vec4(1))});
    std::sort(t.colors.begin(), t.colors.end(), [](auto& a, auto& b) { return a.height < b.height; });
    t.slopeColor = f.color("slopeColor", t.slopeColor);
    t.slopeStart = f.number("slopeStart", t.slopeStart);
    t.slopeEnd = f.number("slopeEnd", t.slopeEnd);
    t.colorNoise = f.number("colorNoise", t.colorNoise);
}

void readRoads(WorldFields& f, std::vector<RoadDesc>& roads) {
    for (auto& r : f.objects("roads")) {
        RoadDesc road;
        for (vec3 p : points3(r, "points")) road.points.push_back(vec2(p.x, p.y));
        if (road.points.size() < 2) r.fail("points", "a road needs at least two points");
        road.closed = r.flag("closed", road.closed);
        road.width = r.number("width", road.width);
        road.shoulder = r.number("shoulder", road.shoulder);
        road.maxGrade = r.number("maxGrade", road.maxGrade);
        road.smoothing = r.number("smoothing", road.smoothing);
        road.material = r.text("material", road.material);
        road.lineMaterial = r.text("lineMaterial", road.lineMaterial);
        road.lift = r.number("lift", road.lift);
        road.surface = r.text("surface", road.surface);
        if (road.surface != "paved" && road.surface != "track" && road.surface != "plain")
            r.fail("surface", "must be paved, track or plain");
        road.lanes = int(r.number("lanes", float(road.lanes)));
        if (road.lanes < 0 || road.lanes > 4) r.fail("lanes", "must be 0 to 4");
        roads.push_back(std::move(road));
    }
}

void readKinds(WorldFields& f, std::vector<PropKindDesc>& kinds) {
    for (auto& k : f.objects("kinds")) {
        PropKindDesc kind;
        kind.name = k.text("name", "");
        if (kind.name.empty()) k.fail("name", "missing");
        for (auto& p : k.objects("parts")) {
            PartDesc part;
            part.shape = p.text("shape", part.shape);
            if (std::find(kShapes.begin(), kShapes.end(), part.shape) == kShapes.end())
                p.fail("shape", "unknown shape \"" + part.shape + "\"");
            part.size = p.vec3("size", part.size);
            part.offset = p.vec3("offset", part.offset);
            part.rotation = p.vec3("rotation", part.rotation);
            part.material = p.text("material", "");
            kind.parts.push_back(part);
        }
        if (kind.parts.empty()) k.fail("parts", "a prop needs at least one part");
        kind.collider = k.flag("collider", kind.collider);
        kind.colliderSize = k.vec3("colliderSize", kind.colliderSize);
        kind.colliderCenter = k.vec3("colliderCenter", kind.colliderCenter);
        kind.tag = k.text("tag", "");
        kind.sink = k.number("sink", kind.sink);
        kind.flatten = k.number("flatten", kind.flatten);
        kinds.push_back(std::move(kind));
    }
}

void readPlacements(WorldFields& f, std::vector<PlacementDesc>& placements) {
    for (auto& p : f.objects("props")) {
        PlacementDesc pl;
        pl.kind = p.text("kind", "");
        pl.at = points3(p, "at");
        pl.scatter = p.integer("scatter", pl.scatter);
        bool hasArea = p.has("area");
        if (hasArea) {
            auto a = p.rows("area", 2);
            if (a.size() == 2) pl.area = vec4(a[0][0], a[0][1], a[1][0], a[1][1]);
            else p.fail("area", "expected two corners [[x0, z0], [x1, z1]]");
        }
        pl.minScale = p.number("minScale", pl.minScale);
        pl.maxScale = p.number("maxScale", pl.maxScale);
        pl.roadClearance = p.number("roadClearance", pl.roadClearance);
        pl.nearRoad = p.number("nearRoad", pl.nearRoad);
        pl.maxSlope = p.number("maxSlope", pl.maxSlope);
        pl.road = p.integer("road", pl.road);
        pl.spacing = std::max(1.0f, p.number("spacing", pl.spacing));
        pl.offset = p.number("offset", pl.offset);
        pl.bothSides = p.flag("bothSides", pl.bothSides);
        pl.randomYaw = p.flag("randomYaw", pl.randomYaw);
        placements.push_back(std::move(pl));
    }
}

void readMarkers(WorldFields f, MarkersDesc& m) {
    m.hasStart = f.has("start");
    m.start.at = f.vec3("start", vec3(0)); // x, z, yaw
    m.repairPoints = markers(f, "repairPoints");
    m.police = markers(f, "police");
    m.repairHolder = markers(f, "repairHolder");
    for (auto& c : f.objects("contracts")) {
        ContractSpotDesc spot;
        vec2 at = c.vec2("at", vec2(0));
        spot.at = vec3(at.x, at.y, c.number("yaw", 0));
        spot.contracts = c.raw("contracts");
        m.contracts.push_back(std::move(spot));
    }
    for (auto& r : f.rows("cameraPath", 3)) m.cameraPath.push_back(vec3(r[0], r[1], r[2]));
    m.arenaStarts = markers(f, "arenaStarts");
    m.robotSpawns = markers(f, "robotSpawns");
    auto ring = f.object("barrierRing");
    m.barrierRing.radius = ring.number("radius", 0);
    m.barrierRing.segments = std::max(3, ring.integer("segments", m.barrierRing.segments));
    m.barrierRing.height = ring.number("height", m.barrierRing.height);
    m.barrierRing.thickness = ring.number("thickness", m.barrierRing.thickness);
}

void readLook(WorldFields f, LookDesc& l) {
    l.skyTop = rgb(f.color("skyTop", vec4(l.skyTop, 1)));
    l.skyHorizon = rgb(f.color("skyHorizon", vec4(l.skyHorizon, 1)));
    l.skyGround = rgb(f.color("skyGround", vec4(l.skyGround, 1)));
    l.ambientSky = rgb(f.color("ambientSky", vec4(l.ambientSky, 1)));
    l.ambientGround = rgb(f.color("ambientGround", vec4(l.ambientGround, 1)));
    l.ambientIntensity = f.number("ambientIntensity", l.ambientIntensity);
    l.fogColor = rgb(f.color("fogColor", vec4(l.fogColor, 1)));
    l.fogStart = f.number("fogStart", l.fogStart);
    l.fogEnd = f.number("fogEnd", l.fogEnd);
    l.sunAngles = f.vec3("sunAngles", l.sunAngles);
    l.sunColor = rgb(f.color("sunColor", vec4(l.sunColor, 1)));
    l.sunIntensity = f.number("sunIntensity", l.sunIntensity);
    l.clouds = f.number("clouds", l.clouds);
    if (l.clouds < 0 || l.clouds > 1) f.fail("clouds", "must be 0 to 1");
}

template <typename T, typename Get> bool hasNamed(const std::vector<T>& items, const std::string& name, Get get) {
    return std::any_of(items.begin(), items.end(), [&](const T& t) { return get(t) == name; });
}

/// Cross references: every part's material, every placement's kind and road.
void checkReferences(WorldFields& f, const WorldDescription& w) {
    auto matName = [](const MaterialDesc& m) { return m.name; };
    for (size_t k = 0; k < w.kinds.size(); ++k)
        for (size_t p = 0; p < w.kinds[k].parts.size(); ++p)
            if (!hasNamed(w.materials, w.kinds[k].parts[p].material, matName))
                f.fail("kinds[" + std::to_string(k) + "].parts[" + std::to_string(p) + "].material",
                       "no material named \"" + w.kinds[k].parts[p].material + "\"");
    for (size_t r = 0; r < w.roads.size(); ++r) {
        if (!hasNamed(w.materials, w.roads[r].material, matName))
            f.fail("roads[" + std::to_string(r) + "].material", "no material named \"" + w.roads[r].material + "\"");
        if (!w.roads[r].lineMaterial.empty() && !hasNamed(w.materials, w.roads[r].lineMaterial, matName))
            f.fail("roads[" + std::to_string(r) + "].lineMaterial",
                   "no material named \"" + w.roads[r].lineMaterial + "\"");
    }
    for (size_t i = 0; i < w.placements.size(); ++i) {
        const auto& p = w.placements[i];
        if (!hasNamed(w.kinds, p.kind, [](const PropKindDesc& k) { return k.name; }))
            f.fail("props[" + std::to_string(i) + "].kind", "no prop kind named \"" + p.kind + "\"");
        if (p.road >= int(w.roads.size()))
            f.fail("props[" + std::to_string(i) + "].road", "no road " + std::to_string(p.road));
    }
    for (const char* needed : {"ramp", "marker", "ice", "barrier", "platform"})
        if (!hasNamed(w.materials, needed, matName))
            f.fail("materials", std::string("the builder needs a material named \"") + needed + "\"");
}

} // namespace

zd::Result<WorldDescription> parseWorldDescription(const nlohmann::json& json, const std::string& fileName) {
    WorldFields f(json, fileName);
    WorldDescription w;
    w.name = f.text("name", "");
    if (w.name.empty()) f.fail("name", "missing");
    w.seed = uint32_t(f.integer("seed", 1));
    readTerrain(f.object("terrain"), w.terrain);
    readRoads(f, w.roads);
    for (auto& m : f.objects("materials")) {
        MaterialDesc mat;
        mat.name = m.text("name", "");
        mat.color = m.color("color", mat.color);
        mat.metallic = m.number("metallic", mat.metallic);
        mat.smoothness = m.number("smoothness", mat.smoothness);
        mat.emissive = m.vec3("emissive", mat.emissive);
        w.materials.push_back(mat);
    }
    readKinds(f, w.kinds);
    readPlacements(f, w.placements);
    for (auto& r : f.objects("ramps")) {
        RampDesc ramp;
        vec2 at = r.vec2("at", vec2(0));
        ramp.at = vec3(at.x, at.y, r.number("yaw", 0));
        ramp.length = r.number("length", ramp.length);
        ramp.width = r.number("width", ramp.width);
        ramp.height = r.number("height", ramp.height);
        w.ramps.push_back(ramp);
    }
    for (auto& r : f.objects("ice")) {
        IceDesc ice;
        vec2 at = r.vec2("at", vec2(0));
        ice.at = vec3(at.x, at.y, r.number("yaw", 0));
        ice.size = r.vec2("size", ice.size);
        ice.friction = r.number("friction", ice.friction);
        w.ice.push_back(ice);
    }
    readMarkers(f.object("markers"), w.markers);
    readLook(f.object("look"), w.look);
    if (f.ok()) checkReferences(f, w);
    if (!f.ok()) return zd::Error{f.error()};
    return w;
}

zd::Result<WorldDescription> readWorldDescription(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return zd::Error{file.string() + ": cannot be read"};
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) return zd::Error{file.string() + ": not valid JSON"};
    return parseWorldDescription(json, file.filename().string());
}

} // namespace ZantorGames
