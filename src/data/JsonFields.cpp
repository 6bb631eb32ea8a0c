/*
 * Reads named fields from a parsed JSON object and reports problems by path. Readers made by
 * objects() share the error string of the reader they came from, so ok() on one of them speaks for
 * the whole file. They hold references into the JSON, which must outlive them.
 */
#include "data/JsonFields.h"

namespace ZantorGames {

JsonFields::JsonFields(const nlohmann::json& object, std::string file)
    : JsonFields(object, std::move(file), "", std::make_shared<std::string>()) {
    if (!object.is_object()) fail("", "expected an object at the top of the file");
}

JsonFields::JsonFields(const nlohmann::json& object, std::string file, std::string path,
                       std::shared_ptr<std::string> error)
    : _object(object), _file(std::move(file)), _path(std::move(path)), _error(std::move(error)) {}

std::string JsonFields::fieldPath(std::string_view name) const {
    if (_path.empty()) return std::string(name);
    if (name.empty()) return _path;
    return _path + "." + std::string(name);
}

void JsonFields::fail(std::string_view field, std::string_view problem) {
    if (!_error->empty()) return;
    const std::string path = fieldPath(field);
    *_error = _file + (path.empty() ? "" : ": field \"" + path + "\"") + ": " + std::string(problem);
}

const nlohmann::json* JsonFields::find(std::string_view name, bool mustExist) {
    // A root that is not an object was already reported by the public constructor, so nothing is
    // added here.
    if (!_object.is_object()) return nullptr;
    auto it = _object.find(name);
    if (it == _object.end()) {
        if (mustExist) fail(name, "missing");
        return nullptr;
    }
    return &*it;
}

std::vector<JsonFields> JsonFields::objects(std::string_view name) {
    std::vector<JsonFields> out;
    const nlohmann::json* list = find(name, true);
    if (!list) return out;
    if (!list->is_array()) {
        fail(name, "expected a list of objects");
        return out;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = fieldPath(name) + "[" + std::to_string(i) + "]";
        if (!(*list)[i].is_object()) {
            // This temporary reader exists to carry the entry's path into the message. The report
            // outlasts it because the error string is shared. One bad entry discards the whole
            // list.
            JsonFields(_object, _file, path, _error).fail("", "expected an object");
            return {};
        }
        out.push_back(JsonFields((*list)[i], _file, path, _error));
    }
    return out;
}

} // namespace ZantorGames
