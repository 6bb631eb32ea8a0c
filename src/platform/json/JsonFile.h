// Content files in and out of the field readers: parsing a file, and running a
// reader so that its first refusal comes back as "<file>: field "<path>": <problem>".
// Exceptions stay inside these calls; callers get a Result.
#pragma once

#include "platform/core/Result.h"
#include "platform/json/JsonFields.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace zd {

/// The parsed text; a syntax error names the file and where, a number too large for
/// any field names the field.
Result<nlohmann::json> parseJson(std::string_view text, std::string_view file);
/// The same for a file on disk, named in errors as `file`.
Result<nlohmann::json> readJsonFile(const std::filesystem::path& file);

/// Runs `read` over `json`; the first refusal becomes an error naming `file` and the field.
Result<void> readJson(const nlohmann::json& json, std::string_view file,
                      const std::function<void(const nlohmann::json&)>& read);

/// A whole value of type T through its from_json.
template <typename T> Result<T> readJsonAs(const nlohmann::json& json, std::string_view file) {
    T value{};
    auto read = readJson(json, file, [&](const nlohmann::json& j) { json_read::readValue(j, value, nullptr); });
    if (!read) return Error{read.error()};
    return value;
}

} // namespace zd
