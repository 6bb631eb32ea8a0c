/*
 * Answers where a car's surface is at a given z and reads car shapes from JSON. The queries
 * interpolate the hull and cabin profiles, cut the wheel arches into the underside and round the
 * ends in plan; the mesh builders sample them along the car. readCarShapes parses the file and
 * reads its "cars" list, where from_json fills and checks one shape at a time. The profile lookup
 * relies on the front-to-back order checked there.
 */
#include "content/cars/CarShape.h"

#include "platform/json/JsonFile.h"

#include <algorithm>

namespace zd::content {

namespace {

// Linear interpolation over points holding z in x and height in y, held constant beyond both ends.
// Between (1, 0.6) and (0, 0.4), z = 0.25 gives t = 0.25 and a height of 0.45.
float profileAt(const std::vector<vec2>& points, float z) {
    if (points.empty()) return 0;
    // Points run front (high z) to back (low z).
    if (z >= points.front().x) return points.front().y;
    // The first point at or behind z ends the search, so it and the one before enclose z; points
    // out of order would pick the wrong pair. Where two points share a z, the profile steps and
    // the front one counts at that exact z.
    for (size_t i = 1; i < points.size(); ++i)
        if (z >= points[i].x) {
            float t = (z - points[i].x) / std::max(points[i - 1].x - points[i].x, 1e-4f);
            return glm::mix(points[i].y, points[i - 1].y, t);
        }
    return points.back().y;
}

/// Profiles run from the nose back, so their z may never rise.
void checkFrontToBack(const zd::JsonFields& f, const char* field, const std::vector<vec2>& points) {
    f.check(points.size() >= 2, field, "needs two points at least");
    // Equal z values pass, which allows a vertical step in the outline.
    for (size_t i = 1; i < points.size(); ++i)
        f.check(points[i].x <= points[i - 1].x, std::string(field) + "[" + std::to_string(i) + "]",
                "points run from the front (high z) to the back");
}

} // namespace

bool CarShape::has(std::string_view extra) const { return std::find(extras.begin(), extras.end(), extra) != extras.end(); }

float CarShape::topAt(float z) const { return profileAt(bodyTop, z); }

float CarShape::cabinAt(float z) const {
    // Outside the cabin the hull's top is returned, so a caller sampling past the screens gets the
    // body surface rather than a held cabin height.
    if (cabinTop.empty() || z > cabinFront() || z < cabinBack()) return topAt(z);
    return profileAt(cabinTop, z);
}

// The underside is the sill, raised to a circle around each axle at y = 0. With r = 0.4 and dz =
// 0.24 the arch is 0.32 high. The strict test against r keeps the root's argument positive.
float CarShape::bottomAt(float z) const {
    float y = sill;
    const float r = wheelRadius + archGap;
    for (float axle : {frontAxle(), rearAxle()}) {
        float dz = z - axle;
        if (std::abs(dz) < r) y = std::max(y, std::sqrt(r * r - dz * dz));
    }
    return y;
}

float CarShape::halfWidthAt(float z) const {
    const float half = width * 0.5f, end = length * 0.5f - endRounding;
    float over = std::abs(z) - end;
    // Also returns before the division when there is no rounding.
    if (over <= 0 || endRounding <= 0) return half;
    // Capped at 1 because the bumpers ask for widths beyond the hull, where the root would
    // otherwise be of a negative number.
    float t = std::min(over / endRounding, 1.0f);
    // With half width 1 and t = 0.6 this gives 0.8. The 35% floor leaves a blunt face at the nose
    // and tail instead of a point.
    return half * std::max(std::sqrt(1 - t * t), 0.35f);
}

void from_json(const nlohmann::json& j, CarShape& c) {
    JsonFields f(j);
    constexpr Limits kAlong{-5, 5}; // metres from the middle of the car
    f.required("name", c.name);
    f.required("length", c.length, {2, 8});
    f.required("width", c.width, {1, 3});
    f.required("wheelbase", c.wheelbase, {1, 6});
    // Checks that compare two fields come after both have been read.
    f.check(c.wheelbase < c.length, "wheelbase", "expected less than the length");
    f.optional("wheelInset", c.wheelInset, {0, 0.5});
    f.required("wheelRadius", c.wheelRadius, {0.2, 1});
    f.optional("archGap", c.archGap, {0, 0.3});
    f.optional("sill", c.sill, {-0.5, 0.5});
    f.optional("endRounding", c.endRounding, {0, 1});
    f.optional("roundness", c.roundness, {2, 20});
    f.required("bodyTop", c.bodyTop, kAlong);
    checkFrontToBack(f, "bodyTop", c.bodyTop);
    f.required("cabinTop", c.cabinTop, kAlong);
    checkFrontToBack(f, "cabinTop", c.cabinTop);
    f.required("cabinWidth", c.cabinWidth, {0.5, 3});
    f.check(c.cabinWidth <= c.width, "cabinWidth", "expected no more than the width");
    f.optional("tumblehome", c.tumblehome, {0, 0.5});
    f.optional("pillars", c.pillars, kAlong);
    f.optional("lightColor", c.lightColor, {0, 1});
    f.optional("extras", c.extras);
    // has() just returns false for a name it doesn't find, so a misspelt part would go missing
    // unnoticed without this check.
    for (size_t i = 0; i < c.extras.size(); ++i)
        f.check(std::find(kCarExtras.begin(), kCarExtras.end(), c.extras[i]) != kCarExtras.end(),
                "extras[" + std::to_string(i) + "]", "unknown part \"" + c.extras[i] + "\"");
    f.required("mass", c.mass, {300, 10000});           // kg
    f.required("engineTorque", c.engineTorque, {50, 3000}); // N·m
    f.required("maxSpeed", c.maxSpeed, {30, 500});       // km/h
    f.required("grip", c.grip, {0.3, 5});
    f.optional("brakeTorque", c.brakeTorque, {100, 20000}); // N·m
    f.optional("finalRatio", c.finalRatio, {1, 10});
    f.optional("centerOfMassY", c.centerOfMassY, {-1, 1});
    f.optional("drive", c.drive);
    f.check(c.drive == "RWD" || c.drive == "AWD" || c.drive == "FWD", "drive", "expected RWD, AWD or FWD");
    f.optional("rearGrip", c.rearGrip, {0.3, 1.5}); // share of the front tyres' grip
    f.optional("maxRPM", c.maxRPM, {1000, 25000});
    f.optional("gears", c.gears, {0.2, 10});         // ratios
    f.check(!c.gears.empty(), "gears", "needs one gear at least");
    f.optional("torqueCurve", c.torqueCurve, {0, 1.5}); // (share of maxRPM, share of engineTorque)
    f.optional("steerAngle", c.steerAngle, {5, 60});    // degrees
    f.optional("antiRoll", c.antiRoll, {0, 100000});    // N per unit of compression difference
}

// A failure in parsing or in reading the fields returns an Error, so a partly filled list never
// reaches the caller.
Result<std::vector<CarShape>> readCarShapes(const std::filesystem::path& file) {
    auto json = readJsonFile(file);
    if (!json) return Error{json.error()};
    std::vector<CarShape> cars;
    auto read = readJson(*json, file.string(), [&](const nlohmann::json& j) { JsonFields(j).required("cars", cars); });
    if (!read) return Error{read.error()};
    return cars;
}

} // namespace zd::content
