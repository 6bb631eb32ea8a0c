/*
 * Builds and throws refusals for the field readers and looks up fields. A FieldError starts
 * without a path, and each enclosing reader puts its own segment in front as the exception passes,
 * so the path grows from the inside out.
 */
#include "platform/json/JsonFields.h"

#include <fmt/format.h>

namespace zd {

// A dot is added only before a name: "[2]" inside "wheels" gives "wheels[2]", and inside "car"
// that becomes "car.wheels[2]".
void FieldError::within(std::string_view segment) {
    if (_path.empty() || _path.front() == '[') _path = std::string(segment) + _path;
    else _path = std::string(segment) + "." + _path;
}

void refuseValue(std::string problem) { throw FieldError(std::move(problem)); }

namespace json_read {

std::string describe(double value) { return fmt::format("{}", value); }

void outOfRange(double value, const Limits& limits) {
    refuseValue("expected " + describe(limits.min) + " to " + describe(limits.max) + ", got " + describe(value));
}

void checkOrder(const std::vector<double>& values, const Limits& limits) {
    if (limits.order == Limits::Order::minMax && values.size() == 2 && values[0] > values[1])
        refuseValue("min " + describe(values[0]) + " is above max " + describe(values[1]));
    // Equal neighbours pass. For 1, 3, 2 the refusal names element [2].
    if (limits.order == Limits::Order::rising)
        for (size_t i = 1; i < values.size(); ++i)
            if (values[i] < values[i - 1]) {
                FieldError e(describe(values[i]) + " is below the value before it, " + describe(values[i - 1]));
                e.within("[" + std::to_string(i) + "]");
                throw e;
            }
}

} // namespace json_read

// Only a reference is kept, so the object must outlive this reader.
JsonFields::JsonFields(const nlohmann::json& object) : _object(object) {
    if (!object.is_object()) refuseValue("expected an object");
}

const nlohmann::json* JsonFields::find(std::string_view name) const {
    auto it = _object.find(name);
    return it == _object.end() ? nullptr : &*it;
}

bool JsonFields::has(std::string_view name) const { return find(name) != nullptr; }

const nlohmann::json& JsonFields::raw(std::string_view name) const {
    // Static, so the reference returned for a missing field stays valid after the call.
    static const nlohmann::json absent;
    const nlohmann::json* j = find(name);
    return j ? *j : absent;
}

void JsonFields::fail(std::string_view name, std::string problem) const {
    FieldError e(std::move(problem));
    if (!name.empty()) e.within(name);
    throw e;
}

} // namespace zd
