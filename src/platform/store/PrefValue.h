// One stored value with its type, shared by the store implementations and the
// database layer, which writes the type name beside the value.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <variant>

namespace zd {

using PrefValue = std::variant<int, float, std::string>;

/// The name written in the `type` column for the value's alternative.
inline std::string_view prefTypeName(const PrefValue& v) {
    static constexpr std::string_view names[] = {"int", "float", "string"};
    return names[v.index()];
}

/// SQLite turns NaN into NULL, so no store accepts it; this keeps both stores alike.
inline bool storableFloat(float v) { return !std::isnan(v); }

} // namespace zd
