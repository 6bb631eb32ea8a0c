#include "content/cars/CarShape.h"

#include "data/JsonFields.h"

#include <algorithm>
#include <fstream>

namespace zd::content {

namespace {

float profileAt(const std::vector<vec2>& points, float z) {
    if (points.empty()) return 0;
    // Points run front (high z) to back (low z).
    if (z >= points.front().x) return points.front().y;
    for (size_t i = 1; i < points.size(); ++i)
        if (z >= points[i].x) {
            float t = (z - points[i].x) / std::max(points[i - 1].x - points[i].x, 1e-4f);
            return glm::mix(points[i].y, points[i - 1].y, t);
        }
    return points.back().y;
}

bool readProfile(const nlohmann::json& car, const char* field, std::vector<vec2>& out) {
    auto it = car.find(field);
    if (it == car.end() || !it->is_array()) return false;
    for (auto& p : *it) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
        out.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return true;
}

} // namespace

bool CarShape::has(std::string_view extra) const { return std::find(extras.begin(), extras.end(), extra) != extras.end(); }

float CarShape::topAt(float z) const { return profileAt(bodyTop, z); }

float CarShape::cabinAt(float z) const {
    if (cabinTop.empty() || z > cabinFront() || z < cabinBack()) return topAt(z);
    return profileAt(cabinTop, z);
}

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
    if (over <= 0 || endRounding <= 0) return half;
    float t = std::min(over / endRounding, 1.0f);
    return half * std::max(std::sqrt(1 - t * t), 0.35f);
}

Result<std::vector<CarShape>> readCarShapes(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return Error{"cannot read " + file.string()};
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Error{file.string() + ": not a JSON object"};
    ZantorGames::JsonFields root(doc, file.string());
    std::vector<CarShape> cars;
    for (auto& f : root.objects("cars")) {
        CarShape c;
        f.required("name", c.name);
        f.required("length", c.length);
        f.required("width", c.width);
        f.required("wheelbase", c.wheelbase);
        f.optional("wheelInset", c.wheelInset);
        f.required("wheelRadius", c.wheelRadius);
        f.optional("archGap", c.archGap);
        f.optional("sill", c.sill);
        f.optional("endRounding", c.endRounding);
        f.optional("roundness", c.roundness);
        f.required("cabinWidth", c.cabinWidth);
        f.optional("tumblehome", c.tumblehome);
        f.optional("pillars", c.pillars);
        f.optional("lightColor", c.lightColor);
        f.optional("extras", c.extras);
        f.required("mass", c.mass);
        f.required("engineTorque", c.engineTorque);
        f.required("maxSpeed", c.maxSpeed);
        f.required("grip", c.grip);
        f.optional("brakeTorque", c.brakeTorque);
        f.optional("finalRatio", c.finalRatio);
        f.optional("centerOfMassY", c.centerOfMassY);
        f.optional("drive", c.drive);
        if (c.drive != "RWD" && c.drive != "AWD" && c.drive != "FWD") f.fail("drive", "expected RWD, AWD or FWD");
        f.optional("rearGrip", c.rearGrip);
        f.optional("maxRPM", c.maxRPM);
        f.optional("gears", c.gears);
        if (c.gears.empty()) f.fail("gears", "needs one gear at least");
        f.optional("steerAngle", c.steerAngle);
        f.optional("antiRoll", c.antiRoll);
        const nlohmann::json& car = doc["cars"][cars.size()];
        if (!readProfile(car, "bodyTop", c.bodyTop)) f.fail("bodyTop", "expected a list of [z, height] pairs");
        if (!readProfile(car, "cabinTop", c.cabinTop)) f.fail("cabinTop", "expected a list of [z, height] pairs");
        if (car.contains("torqueCurve") && !readProfile(car, "torqueCurve", c.torqueCurve))
            f.fail("torqueCurve", "expected a list of [rpm share, torque share] pairs");
        if (c.bodyTop.size() < 2) f.fail("bodyTop", "needs two points at least");
        if (c.cabinTop.size() < 2) f.fail("cabinTop", "needs two points at least");
        cars.push_back(std::move(c));
    }
    if (!root.ok()) return Error{root.error()};
    return cars;
}

} // namespace zd::content
