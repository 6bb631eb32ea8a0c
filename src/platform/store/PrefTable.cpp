/*
 * Looks up, replaces and removes typed values by key. A set overwrites the type together with the
 * value, and erasing an absent key does nothing.
 */
#include "platform/store/PrefTable.h"

namespace zd {

std::string PrefTable::getString(std::string_view key, std::string_view def) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(def);
    // get_if gives null when the key holds another type, which then reads as missing.
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

void PrefTable::set(std::string_view key, PrefValue value) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

void PrefTable::erase(std::string_view key) {
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
}

} // namespace zd
