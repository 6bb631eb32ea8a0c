/*
 * Parses JSON text and runs field readers, turning the exceptions of both into errors that name
 * the file. During parsing, a callback tracks the current position, because a number too large for
 * a double is refused before there is a document to look it up in.
 */
#include "platform/json/JsonFile.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace zd {
namespace {

/// Where the parser is, so a value it cannot hold can be named by its field.
class ParsePath {
public:
    // For {"a": [1, 1e400]} the object and the list each push a level, and the 1 moves the list's
    // index to 1. The parser throws on 1e400 before reporting it as a value, so the path still
    // reads a[1].
    bool onEvent(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
        case E::object_start: _levels.push_back({false, {}, 0}); break;
        case E::array_start: _levels.push_back({true, {}, 0}); break;
        case E::key: _levels.back().key = parsed.get<std::string>(); break;
        case E::object_end:
        case E::array_end:
            // A closed object or list is itself an element of its parent, so the parent's index
            // moves on after the pop.
            _levels.pop_back();
            next();
            break;
        case E::value: next(); break;
        }
        // Returning false would make the parser discard the value.
        return true;
    }

    std::string path() const {
        std::string out;
        for (const Level& l : _levels) {
            if (l.list) out += "[" + std::to_string(l.index) + "]";
            else out += (out.empty() ? "" : ".") + l.key;
        }
        return out;
    }

private:
    struct Level {
        bool list;
        std::string key;
        size_t index;
    };
    void next() {
        // A lone value at the top level has no enclosing level.
        if (!_levels.empty() && _levels.back().list) ++_levels.back().index;
    }
    std::vector<Level> _levels;
};

std::string formatError(std::string_view file, const std::string& path, const std::string& problem) {
    std::string out(file);
    if (!path.empty()) out += ": field \"" + path + "\"";
    return out + ": " + problem;
}

} // namespace

Result<nlohmann::json> parseJson(std::string_view text, std::string_view file) {
    // Declared outside the try so the handler can still read the path. The out_of_range handler
    // must stay ahead of the general one, which would also catch it.
    ParsePath where;
    try {
        return nlohmann::json::parse(
            text, [&](int, nlohmann::json::parse_event_t e, nlohmann::json& parsed) { return where.onEvent(e, parsed); });
    } catch (const nlohmann::json::out_of_range& e) {
        // The parser refuses a number no double can hold ("1e400") before any field sees it.
        std::string what = e.what();
        // The number is taken from between the quotes in the library's message; without a pair of
        // quotes it is left empty.
        auto open = what.find('\''), close = what.rfind('\'');
        std::string number = open < close ? what.substr(open + 1, close - open - 1) : "";
        return Error{formatError(file, where.path(), "number too large (" + number + ")")};
    } catch (const nlohmann::json::exception& e) {
        return Error{std::string(file) + ": not valid JSON: " + e.what()};
    }
}

Result<nlohmann::json> readJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return Error{file.string() + ": cannot be read"};
    std::stringstream text;
    // An empty file yields empty text, which parseJson reports as invalid JSON.
    text << in.rdbuf();
    return parseJson(text.str(), file.string());
}

// A refusal does not undo what read had already stored.
Result<void> readJson(const nlohmann::json& json, std::string_view file,
                      const std::function<void(const nlohmann::json&)>& read) {
    try {
        read(json);
        return {};
    } catch (const FieldError& e) {
        return Error{formatError(file, e.path(), e.problem())};
    } catch (const nlohmann::json::exception& e) {
        // A reader that reached past the field helpers; still an error, never an abort.
        return Error{formatError(file, "", e.what())};
    }
}

} // namespace zd
