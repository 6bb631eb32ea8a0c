/*
 * Turns the JSON of a world file into a WorldDescription, refusing values outside their ranges and
 * references that lead nowhere. readWorldDescription loads the file and passes its JSON to
 * parseWorldDescription, which fills the top struct; the nested parts are filled by their own
 * from_json overloads. Each overload checks what it can judge alone, and rules that span several
 * parts wait for the level that holds them: delivery destinations in MarkersDesc, names and road
 * numbers in checkReferences, which runs last. The overloads sit in the structs' namespace because
 * nlohmann::json finds from_json by argument-dependent lookup.
 */
#include "content/worlds/WorldDescription.h"

#include "platform/json/JsonFile.h"

#include <algorithm>
#include <array>

namespace ZantorGames {

using zd::JsonFields;
using zd::Limits;
using zd::vec2;
using zd::vec3;
using zd::vec4;

// Ranges shared by many fields of a world file.
namespace {
constexpr float kMaxTerrainSize = 8192;            ///< metres a side
// Applies to size / cellSize, so the largest grid has 1024 * 1024 = 1,048,576 cells.
constexpr float kMaxCellsPerSide = 1024;           ///< keeps the grid, its meshes and collider in memory
// One range serves a whole row whatever its columns mean, so the height in a cameraPath row is
// held to it as well.
constexpr Limits kPosition{-kMaxTerrainSize, kMaxTerrainSize}; ///< x, z (and a row's yaw) in metres from the centre
constexpr Limits kHeight{-2000, 2000};             ///< metres
constexpr Limits kDegrees{-360, 360};
constexpr Limits kLength{0, 4096};                 ///< metres
constexpr Limits kUnit{0, 1};
constexpr Limits kFriction{0, 2};
constexpr Limits kIntensity{0, 10};
// Matched by exact text, so "roundedbox" is refused. A new shape has to be listed here before a
// part may name it.
constexpr std::array kShapes = {"box", "roundedBox", "cylinder", "cone", "sphere", "wedge", "arch"};
} // namespace

// One from_json per part of the file: which fields it has, their defaults (the struct's)
// and their ranges. Declared here first because they read one another.
void from_json(const nlohmann::json& j, NoiseLayerDesc& n);
void from_json(const nlohmann::json& j, DunesDesc& d);
void from_json(const nlohmann::json& j, BowlDesc& b);
void from_json(const nlohmann::json& j, FlatDesc& flat);
void from_json(const nlohmann::json& j, ColorStop& stop);
void from_json(const nlohmann::json& j, TerrainDesc& t);
void from_json(const nlohmann::json& j, RoadDesc& road);
void from_json(const nlohmann::json& j, MaterialDesc& mat);
void from_json(const nlohmann::json& j, PartDesc& part);
void from_json(const nlohmann::json& j, PropKindDesc& kind);
void from_json(const nlohmann::json& j, PlacementDesc& pl);
void from_json(const nlohmann::json& j, RampDesc& ramp);
void from_json(const nlohmann::json& j, IceDesc& ice);
void from_json(const nlohmann::json& j, ContractOfferDesc& offer);
void from_json(const nlohmann::json& j, ContractSpotDesc& spot);
void from_json(const nlohmann::json& j, BarrierRingDesc& ring);
void from_json(const nlohmann::json& j, MarkersDesc& m);
void from_json(const nlohmann::json& j, LookDesc& l);
void from_json(const nlohmann::json& j, WorldDescription& w);

namespace {

/// Colour as [r, g, b] or [r, g, b, a] in 0..1; alpha 1 when left out.
void readColor(JsonFields& f, std::string_view name, vec4& out) {
    // An absent colour leaves `out` as the caller set it, which is how the struct's default
    // survives.
    if (!f.has(name)) return;
    std::vector<float> c;
    f.required(name, c, kUnit);
    // The count comes first because the next line reads c[0] to c[2] without looking.
    f.check(c.size() == 3 || c.size() == 4, name, "expected a list of 3 or 4 values");
    out = vec4(c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.0f);
}

void readColor(JsonFields& f, std::string_view name, vec3& out) {
    // Starting from the current value keeps the default when the field is absent. An alpha in the
    // file is accepted and dropped: [0.2, 0.4, 0.8, 0.5] gives (0.2, 0.4, 0.8).
    vec4 c(out, 1);
    readColor(f, name, c);
    out = vec3(c);
}

/// Rows of numbers with `minWidth` to `maxWidth` values each ([[x, z, yaw], ...]).
std::vector<std::vector<float>> readRows(JsonFields& f, std::string_view name, size_t minWidth, size_t maxWidth) {
    std::vector<std::vector<float>> rows;
    // A missing list yields no rows and no error here, so a caller that needs some must check the
    // count itself, as roads and areas do.
    f.optional(name, rows, kPosition);
    // Checks each row's width and names the bad one: [[0, 0], [5]] under "points" is reported as
    // points[1]. Callers index rows up to minWidth on the strength of this.
    for (size_t i = 0; i < rows.size(); ++i)
        f.check(rows[i].size() >= minWidth && rows[i].size() <= maxWidth,
                std::string(name) + "[" + std::to_string(i) + "]",
                "expected a list of " + std::to_string(minWidth) + " to " + std::to_string(maxWidth) + " numbers");
    return rows;
}

/// (x, z, yaw) rows; yaw is optional.
std::vector<vec3> readPoints(JsonFields& f, std::string_view name) {
    std::vector<vec3> out;
    // The vec3 is not a point in space: its y holds the world z and its z holds the yaw. A row
    // [10, 20] becomes (10, 20, 0).
    for (auto& r : readRows(f, name, 2, 3)) out.push_back(vec3(r[0], r[1], r.size() > 2 ? r[2] : 0.0f));
    return out;
}

std::vector<MarkerDesc> readMarkers(JsonFields& f, std::string_view name) {
    std::vector<MarkerDesc> out;
    for (vec3 p : readPoints(f, name)) out.push_back({p});
    return out;
}

/// A spot given as "at": [x, z] with a separate "yaw".
vec3 readSpot(JsonFields& f) {
    // Both fields may be left out, which puts the spot at the world's centre with yaw 0. The
    // result has the same x, z, yaw layout as readPoints, but the yaw is limited to a full turn
    // either way.
    vec2 at(0);
    float yaw = 0;
    f.optional("at", at, kPosition);
    f.optional("yaw", yaw, kDegrees);
    return vec3(at, yaw);
}

// `get` picks the name out of an item, so one search serves materials and prop kinds. It compares
// exact text and is content with the first match; duplicate names are not noticed.
template <typename T, typename Get> bool hasNamed(const std::vector<T>& items, const std::string& name, Get get) {
    return std::any_of(items.begin(), items.end(), [&](const T& t) { return get(t) == name; });
}

/// Cross references: every part's material, every placement's kind and road.
void checkReferences(const JsonFields& f, const WorldDescription& w) {
    // Needs the materials, kinds, roads and placements already read. Field names are spelled out
    // with their indices because the check happens at the top level, far from the object that
    // holds the mistake.
    auto matName = [](const MaterialDesc& m) { return m.name; };
    for (size_t k = 0; k < w.kinds.size(); ++k)
        for (size_t p = 0; p < w.kinds[k].parts.size(); ++p)
            f.check(hasNamed(w.materials, w.kinds[k].parts[p].material, matName),
                    "kinds[" + std::to_string(k) + "].parts[" + std::to_string(p) + "].material",
                    "no material named \"" + w.kinds[k].parts[p].material + "\"");
    for (size_t r = 0; r < w.roads.size(); ++r) {
        // A road that leaves its material out still has the default "road", so such a file must
        // define a material of that name.
        f.check(hasNamed(w.materials, w.roads[r].material, matName), "roads[" + std::to_string(r) + "].material",
                "no material named \"" + w.roads[r].material + "\"");
        // Empty means no centre line and is let through; only a name that was given has to exist.
        f.check(w.roads[r].lineMaterial.empty() || hasNamed(w.materials, w.roads[r].lineMaterial, matName),
                "roads[" + std::to_string(r) + "].lineMaterial",
                "no material named \"" + w.roads[r].lineMaterial + "\"");
    }
    for (size_t i = 0; i < w.placements.size(); ++i) {
        const auto& p = w.placements[i];
        // The path says "props" because that is the list's name in the file; the struct calls it
        // placements.
        f.check(hasNamed(w.kinds, p.kind, [](const PropKindDesc& k) { return k.name; }),
                "props[" + std::to_string(i) + "].kind", "no prop kind named \"" + p.kind + "\"");
        // The default -1 means no road and has to pass, hence the cast: against an unsigned size,
        // -1 would turn into a huge number and fail. With two roads, -1, 0 and 1 pass and 2 is
        // refused.
        f.check(p.road < int(w.roads.size()), "props[" + std::to_string(i) + "].road",
                "no road " + std::to_string(p.road));
    }
    // These are required even when the world has no ramps, ice or barrier ring, since no field of
    // the file refers to them by name.
    for (const char* needed : {"ramp", "marker", "ice", "barrier", "platform"})
        f.check(hasNamed(w.materials, needed, matName), "materials",
                std::string("the builder needs a material named \"") + needed + "\"");
}

} // namespace

void from_json(const nlohmann::json& j, NoiseLayerDesc& n) {
    JsonFields f(j);
    f.optional("octaves", n.octaves, {1, 10});
    f.optional("frequency", n.frequency, {0, 1});
    f.optional("amplitude", n.amplitude, {0, 1000});
    f.optional("persistence", n.persistence, kUnit);
    f.optional("lacunarity", n.lacunarity, {1, 4});
    f.optional("ridged", n.ridged);
}

void from_json(const nlohmann::json& j, DunesDesc& d) {
    JsonFields f(j);
    f.optional("amplitude", d.amplitude, {0, 200});
    f.optional("wavelength", d.wavelength, {1, 5000});
    f.optional("direction", d.direction, kDegrees);
    f.optional("sharpness", d.sharpness, {0.1, 20});
    f.optional("warp", d.warp, {0, 500});
}

void from_json(const nlohmann::json& j, BowlDesc& b) {
    JsonFields f(j);
    f.optional("radius", b.radius, kLength);
    f.optional("wallWidth", b.wallWidth, kLength);
    f.optional("wallHeight", b.wallHeight, {0, 1000});
}

void from_json(const nlohmann::json& j, FlatDesc& flat) {
    JsonFields f(j);
    f.optional("at", flat.at, kPosition);
    f.optional("radius", flat.radius, kLength);
    f.optional("blend", flat.blend, kLength);
    // Left out, the height stays NaN, which asks for the ground height at the centre. JSON has no
    // NaN, so omission is the only way to ask for it.
    f.optional("height", flat.height, kHeight);
}

void from_json(const nlohmann::json& j, ColorStop& stop) {
    JsonFields f(j);
    f.optional("height", stop.height, kHeight);
    readColor(f, "color", stop.color);
}

void from_json(const nlohmann::json& j, TerrainDesc& t) {
    JsonFields f(j);
    f.optional("size", t.size, {64, kMaxTerrainSize});
    f.optional("cellSize", t.cellSize, {0.5, 64});
    // Guarantees at least 8 cells a side: a 64 m terrain may use cells of up to 8 m.
    f.check(t.cellSize <= t.size / 8, "cellSize", "expected at most size / 8");
    // Both checks also judge defaults. A file that sets only size 8192 keeps cellSize 4, which
    // makes 2048 cells a side and is refused; it has to give a cellSize of 8 or more.
    f.check(t.size / t.cellSize <= kMaxCellsPerSide, "cellSize",
            "expected at least size / " + std::to_string(int(kMaxCellsPerSide)) + " (the grid would be too large)");
    f.optional("baseHeight", t.baseHeight, kHeight);
    f.optional("noise", t.layers);
    f.optional("dunes", t.dunes);
    f.optional("bowl", t.bowl);
    f.optional("edgeWidth", t.edgeWidth, kLength);
    f.optional("edgeHeight", t.edgeHeight, {0, 1000});
    f.optional("flats", t.flats);
    f.optional("friction", t.friction, kFriction);
    f.optional("groundIndex", t.groundIndex, {0, 63}); // picks the tyre smoke of the ground
    f.optional("colors", t.colors);
    // The struct promises ascending heights, so the file may list the stops in any order. The sort
    // is not stable: two stops of equal height can end up either way round.
    std::sort(t.colors.begin(), t.colors.end(), [](auto& a, auto& b) { return a.height < b.height; });
    readColor(f, "slopeColor", t.slopeColor);
    f.optional("slopeStart", t.slopeStart, kUnit);
    f.optional("slopeEnd", t.slopeEnd, kUnit);
    // Compared after both are read, as one may be a default: slopeStart 0.7 alone fails against
    // the default slopeEnd of 0.6, and the error names slopeEnd. Equal values pass.
    f.check(t.slopeStart <= t.slopeEnd, "slopeEnd", "expected no less than slopeStart");
    f.optional("colorNoise", t.colorNoise, kUnit);
}

void from_json(const nlohmann::json& j, RoadDesc& road) {
    JsonFields f(j);
    // p.y is the world z here, as readPoints packs it. A yaw in the row is accepted and ignored.
    for (vec3 p : readPoints(f, "points")) road.points.push_back(vec2(p.x, p.y));
    f.check(road.points.size() >= 2, "points", "a road needs at least two points");
    f.optional("closed", road.closed);
    f.optional("width", road.width, {0.5, 200});
    f.optional("shoulder", road.shoulder, {0, 500});
    f.optional("maxGrade", road.maxGrade, {0, 2});
    f.optional("smoothing", road.smoothing, {0, 2000});
    f.optional("material", road.material);
    f.optional("lineMaterial", road.lineMaterial);
    f.optional("lift", road.lift, {0, 5});
}

void from_json(const nlohmann::json& j, MaterialDesc& mat) {
    JsonFields f(j);
    f.required("name", mat.name);
    readColor(f, "color", mat.color);
    f.optional("metallic", mat.metallic, kUnit);
    f.optional("smoothness", mat.smoothness, kUnit);
    // Not read with readColor, whose 0..1 range would refuse a glow brighter than 1; this one may
    // go up to 10.
    f.optional("emissive", mat.emissive, kIntensity);
}

void from_json(const nlohmann::json& j, PartDesc& part) {
    JsonFields f(j);
    f.optional("shape", part.shape);
    f.check(std::find(kShapes.begin(), kShapes.end(), part.shape) != kShapes.end(), "shape",
            "unknown shape \"" + part.shape + "\"");
    // The lower limit rules out parts with no thickness.
    f.optional("size", part.size, {0.001, 1000});
    f.optional("offset", part.offset, {-1000, 1000});
    f.optional("rotation", part.rotation, kDegrees);
    f.required("material", part.material);
}

void from_json(const nlohmann::json& j, PropKindDesc& kind) {
    JsonFields f(j);
    f.required("name", kind.name);
    // Placements refer to a kind by this name, so it cannot be blank.
    f.check(!kind.name.empty(), "name", "must not be empty");
    f.required("parts", kind.parts);
    f.check(!kind.parts.empty(), "parts", "a prop needs at least one part");
    f.optional("collider", kind.collider);
    // Zero must stay in range because it asks for the bounds of the parts.
    f.optional("colliderSize", kind.colliderSize, {0, 1000});
    f.optional("colliderCenter", kind.colliderCenter, {-1000, 1000});
    f.optional("tag", kind.tag);
    f.optional("sink", kind.sink, {0, 100});
    f.optional("flatten", kind.flatten, {0, 500});
}

void from_json(const nlohmann::json& j, PlacementDesc& pl) {
    JsonFields f(j);
    f.required("kind", pl.kind);
    pl.at = readPoints(f, "at");
    f.optional("scatter", pl.scatter, {0, 10000});
    // Without the field the area stays all zero, which stands for the playable square.
    if (f.has("area")) {
        auto a = readRows(f, "area", 2, 2);
        f.check(a.size() == 2, "area", "expected two corners [[x0, z0], [x1, z1]]");
        // [[-100, -50], [100, 50]] is stored as (-100, -50, 100, 50). The corners keep the order
        // the file gives them.
        pl.area = vec4(a[0][0], a[0][1], a[1][0], a[1][1]);
    }
    f.optional("minScale", pl.minScale, {0.01, 100});
    f.optional("maxScale", pl.maxScale, {0.01, 100});
    // minScale 2 alone is refused, because maxScale is still 1; raise both together.
    f.check(pl.minScale <= pl.maxScale, "maxScale", "expected no less than minScale");
    f.optional("roadClearance", pl.roadClearance, {0, 1000});
    f.optional("nearRoad", pl.nearRoad, {0, 2000});
    f.optional("maxSlope", pl.maxSlope, kUnit);
    // Only a coarse range, as the roads are not visible from here. checkReferences compares the
    // number with the real count.
    f.optional("road", pl.road, {-1, 1000});
    f.optional("spacing", pl.spacing, {1, 10000});
    f.optional("offset", pl.offset, {-1000, 1000});
    f.optional("bothSides", pl.bothSides);
    f.optional("randomYaw", pl.randomYaw);
}

void from_json(const nlohmann::json& j, RampDesc& ramp) {
    JsonFields f(j);
    ramp.at = readSpot(f);
    f.optional("length", ramp.length, {1, 200});
    f.optional("width", ramp.width, {1, 200});
    f.optional("height", ramp.height, {0.1, 50});
}

void from_json(const nlohmann::json& j, IceDesc& ice) {
    JsonFields f(j);
    ice.at = readSpot(f);
    f.optional("size", ice.size, {1, kMaxTerrainSize});
    f.optional("friction", ice.friction, kFriction);
}

void from_json(const nlohmann::json& j, ContractOfferDesc& offer) {
    JsonFields f(j);
    f.optional("title", offer.title);
    // Cost, reward, times and destination must be given even though the struct has defaults for
    // them; only the title may be left out.
    f.required("cost", offer.cost, {0, 100000});
    f.required("reward", offer.reward, {0, 100000});
    f.required("bestTime", offer.bestTime, {1, 3600}); // seconds
    f.required("duration", offer.duration, {1, 3600});
    f.check(offer.bestTime <= offer.duration, "bestTime", "must not be longer than the duration");
    // The upper limit is coarse; the overload for MarkersDesc checks against the number of
    // positions.
    f.required("destination", offer.destination, {0, 255});
}

void from_json(const nlohmann::json& j, ContractSpotDesc& spot) {
    JsonFields f(j);
    spot.at = readSpot(f);
    f.optional("contracts", spot.contracts);
}

void from_json(const nlohmann::json& j, BarrierRingDesc& ring) {
    JsonFields f(j);
    f.optional("radius", ring.radius, kLength);
    f.optional("segments", ring.segments, {3, 1024});
    f.optional("height", ring.height, {0, 100});
    f.optional("thickness", ring.thickness, {0.1, 50});
}

void from_json(const nlohmann::json& j, MarkersDesc& m) {
    JsonFields f(j);
    // Recorded apart from the position, because a start at (0, 0) with yaw 0 looks the same as
    // none.
    m.hasStart = f.has("start");
    f.optional("start", m.start.at, kPosition); // x, z, yaw
    m.repairPoints = readMarkers(f, "repairPoints");
    m.police = readMarkers(f, "police");
    m.repairHolder = readMarkers(f, "repairHolder");
    f.optional("contracts", m.contracts);
    // Runs once the whole list is read, since a delivery may point to a later position. With three
    // positions, destination 3 is refused everywhere and 2 is refused only in contracts[2]. A
    // single position can offer nothing: 0 is the only number in range and it is the position
    // itself.
    for (size_t own = 0; own < m.contracts.size(); ++own)
        for (size_t k = 0; k < m.contracts[own].contracts.size(); ++k) {
            const int to = m.contracts[own].contracts[k].destination;
            const std::string field = "contracts[" + std::to_string(own) + "].contracts[" + std::to_string(k) + "].destination";
            f.check(to < int(m.contracts.size()), field, "no contract position with that number");
            f.check(to != int(own), field, "a delivery must go somewhere else");
        }
    // Exactly three values, and the middle one is a height, unlike the x, z, yaw rows of the other
    // lists.
    for (auto& r : readRows(f, "cameraPath", 3, 3)) m.cameraPath.push_back(vec3(r[0], r[1], r[2]));
    m.arenaStarts = readMarkers(f, "arenaStarts");
    m.robotSpawns = readMarkers(f, "robotSpawns");
    f.optional("barrierRing", m.barrierRing);
}

void from_json(const nlohmann::json& j, LookDesc& l) {
    JsonFields f(j);
    readColor(f, "skyTop", l.skyTop);
    readColor(f, "skyHorizon", l.skyHorizon);
    readColor(f, "skyGround", l.skyGround);
    readColor(f, "ambientSky", l.ambientSky);
    readColor(f, "ambientGround", l.ambientGround);
    f.optional("ambientIntensity", l.ambientIntensity, kIntensity);
    readColor(f, "fogColor", l.fogColor);
    f.optional("fogStart", l.fogStart, {0, 100000});
    f.optional("fogEnd", l.fogEnd, {0, 100000});
    // A fogStart of 400 alone is refused, as fogEnd is still 340.
    f.check(l.fogStart <= l.fogEnd, "fogEnd", "expected no less than fogStart");
    f.optional("sunAngles", l.sunAngles, kDegrees);
    readColor(f, "sunColor", l.sunColor);
    f.optional("sunIntensity", l.sunIntensity, kIntensity);
}

void from_json(const nlohmann::json& j, WorldDescription& w) {
    JsonFields f(j);
    f.required("name", w.name);
    f.check(!w.name.empty(), "name", "must not be empty");
    // The upper limit is the largest value a uint32_t holds.
    f.optional("seed", w.seed, {0, 4294967295.0});
    f.optional("terrain", w.terrain);
    f.optional("roads", w.roads);
    f.optional("materials", w.materials);
    f.optional("kinds", w.kinds);
    f.optional("props", w.placements);
    f.optional("ramps", w.ramps);
    f.optional("ice", w.ice);
    f.optional("markers", w.markers);
    f.optional("look", w.look);
    // Has to stay after the reads above: it looks names up in the lists they fill.
    checkReferences(f, w);
}

zd::Result<WorldDescription> parseWorldDescription(const nlohmann::json& json, const std::string& fileName) {
    return zd::readJsonAs<WorldDescription>(json, fileName);
}

zd::Result<WorldDescription> readWorldDescription(const std::filesystem::path& file) {
    auto json = zd::readJsonFile(file);
    // A file that could not be read or parsed ends here with that error, before the result is
    // dereferenced.
    if (!json) return zd::Error{json.error()};
    return parseWorldDescription(*json, file.string());
}

} // namespace ZantorGames
