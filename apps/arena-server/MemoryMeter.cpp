/*
 * Estimates the bytes that property tables take, as a fixed cost per entry plus key and string
 * lengths.
 */
#include "MemoryMeter.h"

namespace zd::server::footprint {

std::size_t entry(const std::string& key, const net::Value& value) {
    const std::string* s = value.get<std::string>();
    return kEntry + key.size() + (s ? s->size() : 0);
}

std::size_t table(const net::PropertyTable& t) {
    std::size_t n = 0;
    for (const auto& [key, value] : t) n += entry(key, value);
    return n;
}

// Replacing a stored 10-byte string by a 4-byte one gives -6, since key and fixed cost cancel out.
std::ptrdiff_t growth(const net::PropertyTable& t, const net::PropertyTable& changes) {
    std::ptrdiff_t delta = 0;
    for (const auto& [key, value] : changes) {
        auto it = t.find(key);
        if (it != t.end()) delta -= static_cast<std::ptrdiff_t>(entry(it->first, it->second));
        if (!value.isAbsent()) delta += static_cast<std::ptrdiff_t>(entry(key, value));
    }
    return delta;
}

} // namespace zd::server::footprint
