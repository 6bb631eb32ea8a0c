// Reads the fields of one object of a content file. The first problem is kept with
// the file and the field's path ("gameWorlds[2].world"), so a designer can find it.
#pragma once

#include "data/Enums.h"
#include "data/DataMath.h"

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ZantorGames {

namespace json_read {

using nlohmann::json;

inline bool read(const json& j, int& out, std::string& want) {
    want = "an integer";
    if (!j.is_number_integer()) return false;
    out = j.get<int>();
    return true;
}
inline bool read(const json& j, float& out, std::string& want) {
    want = "a number";
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}
inline bool read(const json& j, bool& out, std::string& want) {
    want = "true or false";
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
inline bool read(const json& j, std::string& out, std::string& want) {
    want = "a string";
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
bool read(const json& j, E& out, std::string& want) {
    want = "one of";
    for (auto n : EnumNames<E>::names) want += std::string(" \"") + std::string(n) + "\"";
    if (!j.is_string()) return false;
    auto v = parseEnum<E>(j.get<std::string>());
    if (!v) return false;
    out = *v;
    return true;
}
template <typename T> bool read(const json& j, std::vector<T>& out, std::string& want) {
    std::string inner;
    T probe{};
    read(json(), probe, inner);
    want = "a list of " + inner;
    if (!j.is_array()) return false;
    std::vector<T> values(j.size());
    for (size_t i = 0; i < j.size(); ++i)
        if (!read(j[i], values[i], inner)) return false;
    out = std::move(values);
    return true;
}
template <typename T, size_t N> bool read(const json& j, std::array<T, N>& out, std::string& want) {
    std::vector<T> values;
    bool ok = read(j, values, want);
    want = std::to_string(N) + " values: " + want;
    if (!ok || values.size() != N) return false;
    std::copy(values.begin(), values.end(), out.begin());
    return true;
}
inline bool read(const json& j, zd::vec2& out, std::string& want) {
    std::array<float, 2> a{};
    if (!read(j, a, want)) return false;
    out = {a[0], a[1]};
    return true;
}
inline bool read(const json& j, zd::vec4& out, std::string& want) {
    std::array<float, 4> a{};
    if (!read(j, a, want)) return false;
    out = {a[0], a[1], a[2], a[3]};
    return true;
}

} // namespace json_read

class JsonFields {
public:
    JsonFields(const nlohmann::json& object, std::string file);

    /// Reads a field that must be present.
    template <typename T> void required(std::string_view name, T& out) { get(name, out, true); }
    /// Reads a field when present; otherwise `out` keeps its default.
    template <typename T> void optional(std::string_view name, T& out) { get(name, out, false); }
    /// Readers of each object of a list field that must be present.
    std::vector<JsonFields> objects(std::string_view name);

    /// Records a problem with a field (only the first one is kept).
    void fail(std::string_view field, std::string_view problem);
    bool ok() const { return _error->empty(); }
    const std::string& error() const { return *_error; }
    const std::string& file() const { return _file; }

private:
    JsonFields(const nlohmann::json& object, std::string file, std::string path, std::shared_ptr<std::string> error);
    std::string fieldPath(std::string_view name) const;
    const nlohmann::json* find(std::string_view name, bool mustExist);

    template <typename T> void get(std::string_view name, T& out, bool mustExist) {
        const nlohmann::json* j = find(name, mustExist);
        if (!j) return;
        std::string want;
        if (!json_read::read(*j, out, want)) fail(name, "expected " + want);
    }

    const nlohmann::json& _object;
    std::string _file;
    std::string _path;
    std::shared_ptr<std::string> _error;
};

} // namespace ZantorGames
