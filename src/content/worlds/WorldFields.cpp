/*
 * Reads typed fields from one JSON object, giving the caller's fallback when a field is absent or
 * malformed. A malformed field does not stop the reading: fail notes the first problem in a string
 * that nested readers share, so the caller reads everything and then asks ok() on any of them.
 * object and objects hand out those nested readers with a longer path. Readers refer to the JSON
 * without copying it, so the document must outlive them.
 */
#include "content/worlds/WorldFields.h"

namespace ZantorGames {

namespace {
// One null value that lives as long as the program, so raw and object can hand out a reference
// even when there is nothing to refer to.
const nlohmann::json& nullJson() {
    static const nlohmann::json n;
    return n;
}
} // namespace

// Creates the error string that readers made from this one will share. If the top is not an object
// the problem is noted, and later reads find nothing and fall back.
WorldFields::WorldFields(const nlohmann::json& object, std::string file)
    : WorldFields(object, std::move(file), "", std::make_shared<std::string>()) {
    if (!object.is_object()) fail("", "expected an object at the top of the file");
}

WorldFields::WorldFields(const nlohmann::json& object, std::string file, std::string path,
                         std::shared_ptr<std::string> error)
    : _object(object), _file(std::move(file)), _path(std::move(path)), _error(std::move(error)) {}

// Inside props[3], "kind" becomes props[3].kind. An empty name means the object itself, and at the
// top of the file there is no prefix.
std::string WorldFields::path(std::string_view name) const {
    if (_path.empty()) return std::string(name);
    if (name.empty()) return _path;
    return _path + "." + std::string(name);
}

void WorldFields::fail(std::string_view field, std::string_view problem) {
    // The first problem wins; later ones may only follow from it.
    if (!_error->empty()) return;
    const std::string p = path(field);
    *_error = _file + (p.empty() ? "" : ": field \"" + p + "\"") + ": " + std::string(problem);
}

// An explicit null counts as present: has returns true for it and the typed readers report it
// instead of using the fallback silently.
const nlohmann::json* WorldFields::find(std::string_view name) const {
    if (!_object.is_object()) return nullptr;
    auto it = _object.find(name);
    return it == _object.end() ? nullptr : &*it;
}

bool WorldFields::has(std::string_view name) const { return find(name) != nullptr; }

const nlohmann::json& WorldFields::raw(std::string_view name) const {
    const nlohmann::json* j = find(name);
    return j ? *j : nullJson();
}

// `is` is the json type test to apply before get, which would throw on a string where a number is
// wanted. Absent gives the fallback quietly; a wrong type gives it too but leaves an error.
template <typename T>
T WorldFields::scalar(std::string_view name, T fallback, bool (nlohmann::json::*is)() const noexcept,
                      std::string_view want) {
    const nlohmann::json* j = find(name);
    if (!j) return fallback;
    if (!((*j).*is)()) {
        fail(name, "expected " + std::string(want));
        return fallback;
    }
    return j->get<T>();
}

float WorldFields::number(std::string_view name, float fallback) {
    return scalar(name, fallback, &nlohmann::json::is_number, "a number");
}

int WorldFields::integer(std::string_view name, int fallback) {
    // 3.0 is refused, since the parser stores it as a floating-point number.
    return scalar(name, fallback, &nlohmann::json::is_number_integer, "an integer");
}

bool WorldFields::flag(std::string_view name, bool fallback) {
    return scalar(name, fallback, &nlohmann::json::is_boolean, "true or false");
}

std::string WorldFields::text(std::string_view name, std::string fallback) {
    return scalar(name, std::move(fallback), &nlohmann::json::is_string, "a string");
}

// `present` is true only when the whole list is good, and then the result has at least minCount
// values, so callers can index that far. Absent and malformed both leave it false, but only
// malformed is reported.
std::vector<float> WorldFields::numbers(std::string_view name, size_t minCount, size_t maxCount, bool& present) {
    present = false;
    const nlohmann::json* j = find(name);
    if (!j) return {};
    bool good = j->is_array() && j->size() >= minCount && j->size() <= maxCount;
    std::vector<float> out;
    if (good)
        for (auto& v : *j) {
            if (!v.is_number()) {
                good = false;
                break;
            }
            out.push_back(v.get<float>());
        }
    if (!good) {
        fail(name, minCount == maxCount ? "expected a list of " + std::to_string(minCount) + " numbers"
                                        : "expected a list of " + std::to_string(minCount) + " to " +
                                              std::to_string(maxCount) + " numbers");
        return {};
    }
    present = true;
    return out;
}

zd::vec2 WorldFields::vec2(std::string_view name, zd::vec2 fallback) {
    bool present = false;
    auto v = numbers(name, 2, 2, present);
    return present ? zd::vec2(v[0], v[1]) : fallback;
}

zd::vec3 WorldFields::vec3(std::string_view name, zd::vec3 fallback) {
    bool present = false;
    auto v = numbers(name, 3, 3, present);
    return present ? zd::vec3(v[0], v[1], v[2]) : fallback;
}

zd::vec4 WorldFields::color(std::string_view name, zd::vec4 fallback) {
    bool present = false;
    auto v = numbers(name, 3, 4, present);
    if (!present) return fallback;
    return zd::vec4(v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f);
}

std::vector<std::vector<float>> WorldFields::rows(std::string_view name, size_t minWidth) {
    std::vector<std::vector<float>> out;
    const nlohmann::json* j = find(name);
    if (!j) return out;
    if (!j->is_array()) {
        fail(name, "expected a list of points");
        return {};
    }
    for (size_t i = 0; i < j->size(); ++i) {
        const auto& row = (*j)[i];
        std::vector<float> values;
        // Only a minimum width is asked for; longer rows are kept whole.
        bool good = row.is_array() && row.size() >= minWidth;
        if (good)
            for (auto& v : row) {
                if (!v.is_number()) {
                    good = false;
                    break;
                }
                values.push_back(v.get<float>());
            }
        if (!good) {
            fail(std::string(name) + "[" + std::to_string(i) + "]",
                 "expected a list of at least " + std::to_string(minWidth) + " numbers");
            // One bad row discards the rows already read, so the caller gets a complete list or an
            // empty one.
            return {};
        }
        out.push_back(std::move(values));
    }
    return out;
}

WorldFields WorldFields::object(std::string_view name) {
    const nlohmann::json* j = find(name);
    if (j && !j->is_object()) {
        fail(name, "expected an object");
        // A value of the wrong type is then treated like an absent one: the nested reader stands
        // on null, where find never finds anything.
        j = nullptr;
    }
    return WorldFields(j ? *j : nullJson(), _file, path(name), _error);
}

std::vector<WorldFields> WorldFields::objects(std::string_view name) {
    std::vector<WorldFields> out;
    const nlohmann::json* list = find(name);
    if (!list) return out;
    if (!list->is_array()) {
        fail(name, "expected a list of objects");
        return out;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string p = path(name) + "[" + std::to_string(i) + "]";
        if (!(*list)[i].is_object()) {
            // A temporary reader carrying the element's path, so that the empty field name reports
            // the element itself, such as props[2].
            WorldFields(_object, _file, p, _error).fail("", "expected an object");
            return {};
        }
        out.push_back(WorldFields((*list)[i], _file, p, _error));
    }
    return out;
}

} // namespace ZantorGames
