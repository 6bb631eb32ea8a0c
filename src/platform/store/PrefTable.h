// The in-memory map of keys to typed values: the whole of the memory store and the
// read cache of the SQLite store, so both answer reads by the same rules.
#pragma once

#include "platform/store/PrefValue.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zd {

class PrefTable {
public:
    /// The value when the key holds a T, else `def`.
    template <typename T> T get(std::string_view key, T def) const {
        auto it = _values.find(key);
        if (it == _values.end()) return def;
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : def;
    }
    std::string getString(std::string_view key, std::string_view def) const;

    void set(std::string_view key, PrefValue value);
    bool contains(std::string_view key) const { return _values.find(key) != _values.end(); }
    void erase(std::string_view key);
    size_t size() const { return _values.size(); }

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> _values;
};

} // namespace zd
