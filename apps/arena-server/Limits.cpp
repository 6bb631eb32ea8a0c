#include "Limits.h"

#include <fmt/format.h>

namespace zd::server {
namespace {

std::optional<std::string> checkValue(const net::Value& v, const ServerOptions& limits) {
    if (const std::string* s = v.get<std::string>(); s && s->size() > limits.maxValueBytes)
        return fmt::format("a string of {} bytes is over the {}-byte limit", s->size(), limits.maxValueBytes);
    return std::nullopt;
}

} // namespace

std::optional<std::string> checkValues(const net::ValueList& values, const ServerOptions& limits) {
    if (values.size() > limits.maxValuesPerMessage)
        return fmt::format("{} values are over the limit of {}", values.size(), limits.maxValuesPerMessage);
    for (const auto& v : values)
        if (auto why = checkValue(v, limits)) return why;
    return std::nullopt;
}

std::optional<std::string> checkPropertyWrite(const net::PropertyTable& table, const net::PropertyTable& changes,
                                              const ServerOptions& limits) {
    std::size_t added = 0, removed = 0;
    for (const auto& [key, value] : changes) {
        if (key.empty() || key.size() > limits.maxKeyBytes)
            return fmt::format("key of {} bytes is outside 1..{}", key.size(), limits.maxKeyBytes);
        if (auto why = checkValue(value, limits)) return fmt::format("key '{}': {}", key, *why);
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
