// Reads one object of a world file with defaults. The first problem is kept with the
// file and the field's path ("props[3].parts[0].size"), so a designer can find it.
#pragma once

#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ZantorGames {

class WorldFields {
public:
    WorldFields(const nlohmann::json& object, std::string file);

    float number(std::string_view name, float fallback);
    int integer(std::string_view name, int fallback);
    bool flag(std::string_view name, bool fallback);
    std::string text(std::string_view name, std::string fallback);
    /// A list of N numbers ([x, z], [r, g, b, a], ...).
    zd::vec2 vec2(std::string_view name, zd::vec2 fallback);
    zd::vec3 vec3(std::string_view name, zd::vec3 fallback);
    /// Colour as [r, g, b] or [r, g, b, a] in 0..1.
    zd::vec4 color(std::string_view name, zd::vec4 fallback);
    /// Rows of numbers, each with at least `minWidth` values ([[x, z, yaw], ...]); missing = empty.
    std::vector<std::vector<float>> rows(std::string_view name, size_t minWidth);

    bool has(std::string_view name) const;
    /// A nested object; an absent one reads every field as its default.
    WorldFields object(std::string_view name);
    /// The objects of a list field; absent = empty.
    std::vector<WorldFields> objects(std::string_view name);
    /// The raw value (null when absent), for data handed on to game code untouched.
    const nlohmann::json& raw(std::string_view name) const;

    void fail(std::string_view field, std::string_view problem);
    bool ok() const { return _error->empty(); }
    const std::string& error() const { return *_error; }

private:
    WorldFields(const nlohmann::json& object, std::string file, std::string path, std::shared_ptr<std::string> error);
    const nlohmann::json* find(std::string_view name) const;
    std::string path(std::string_view name) const;
    std::vector<float> numbers(std::string_view name, size_t minCount, size_t maxCount, bool& present);
    template <typename T>
    T scalar(std::string_view name, T fallback, bool (nlohmann::json::*is)() const noexcept, std::string_view want);

    const nlohmann::json& _object;
    std::string _file;
    std::string _path;
    std::shared_ptr<std::string> _error;
};

} // namespace ZantorGames
