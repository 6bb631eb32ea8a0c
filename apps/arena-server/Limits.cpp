/*
 * Each check stops at the first problem it meets and returns its text. Both public checks pass
 * every value through checkValue, which bounds strings and refuses NaN and infinity;
 * checkPropertyWrite also works out how large the stored table would become. No state is kept and
 * neither table is changed, so the caller still does the merge itself.
 */
#include "Limits.h"

#include "ClientText.h"

#include <cmath>

#include <fmt/format.h>

namespace zd::server {
namespace {

// Only strings, floats, vectors and quaternions are examined; a value of another type passes as it
// is.
std::optional<std::string> checkValue(const net::Value& v, const ServerOptions& limits) {
    if (const std::string* s = v.get<std::string>(); s && s->size() > limits.maxValueBytes)
        return fmt::format("a string of {} bytes is over the {}-byte limit", s->size(), limits.maxValueBytes);
    bool finite = true;
    if (const float* f = v.get<float>()) finite = std::isfinite(*f);
    if (const net::Vec3* p = v.get<net::Vec3>()) finite = isFinite(*p);
    if (const net::Quat* q = v.get<net::Quat>()) finite = isFinite(*q);
    if (!finite) return std::string("a number is NaN or infinite");
    return std::nullopt;
}

} // namespace

bool isFinite(const net::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool isFinite(const net::Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

std::optional<std::string> checkValues(const net::ValueList& values, const ServerOptions& limits) {
    if (values.size() > limits.maxValuesPerMessage)
        return fmt::format("{} values are over the limit of {}", values.size(), limits.maxValuesPerMessage);
    for (const auto& v : values)
        if (auto why = checkValue(v, limits)) return why;
    return std::nullopt;
}

std::optional<std::string> checkPropertyWrite(const net::PropertyTable& table, const net::PropertyTable& changes,
                                              const ServerOptions& limits) {
    // Overwriting a stored key changes neither counter, and removing a key that is not stored
    // counts nothing. A table of 10 with two new keys and one stored key removed gives 10 + 2 - 1
    // = 11.
    std::size_t added = 0, removed = 0;
    for (const auto& [key, value] : changes) {
        if (key.empty() || key.size() > limits.maxKeyBytes)
            return fmt::format("key of {} bytes is outside 1..{}", key.size(), limits.maxKeyBytes);
        if (auto why = checkValue(value, limits)) return fmt::format("key '{}': {}", escaped(key), *why);
        bool stored = table.count(key) > 0;
        if (value.isAbsent())
            removed += stored ? 1 : 0;
        else
            added += stored ? 0 : 1;
    }
    std::size_t after = table.size() + added - removed;
    if (after > limits.maxPropertiesPerTable)
        return fmt::format("the table would hold {} properties, over the limit of {}", after,
                           limits.maxPropertiesPerTable);
    return std::nullopt;
}

} // namespace zd::server
