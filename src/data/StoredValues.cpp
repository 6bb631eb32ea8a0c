/*
 * Each reader fetches an entry, tests it and, if it fails, logs it and overwrites it with the
 * default, so the next read finds a valid value. A read can therefore write to the store.
 */
#include "data/StoredValues.h"

#include "platform/core/Log.h"
#include "platform/core/TextClip.h"
#include "platform/store/Prefs.h"

#include <algorithm>
#include <cmath>

namespace ZantorGames {

// The default is always accepted: it comes from the game's content, which is checked when it loads.

int storedInt(std::string_view key, int def, int min, int max) {
    auto& store = zd::prefs();
    const int v = store.getInt(key, def);
    // With min 0 and def 1, a stored -5 returns 1 and is replaced by 1. Accepting def itself keeps
    // a default outside the range from being logged and rewritten on every read.
    if ((v >= min && v <= max) || v == def) return v;
    zd::log::warning("prefs: '{}' holds {}, outside {}..{}; using {} and saving it", key, v, min, max, def);
    store.setInt(key, def);
    return def;
}

float storedFloat(std::string_view key, float def, float min, float max) {
    auto& store = zd::prefs();
    const float v = store.getFloat(key, def);
    // NaN fails the comparisons, and isfinite also rejects infinity when a caller passes an
    // infinite bound.
    if ((std::isfinite(v) && v >= min && v <= max) || v == def) return v;
    zd::log::warning("prefs: '{}' holds {}, outside {}..{}; using {} and saving it", key, v, min, max, def);
    store.setFloat(key, def);
    return def;
}

std::string storedChoice(std::string_view key, std::string_view def, std::span<const std::string> allowed) {
    auto& store = zd::prefs();
    std::string v = store.getString(key, def);
    if (v == def || std::find(allowed.begin(), allowed.end(), v) != allowed.end()) return v;
    zd::log::warning("prefs: '{}' holds \"{}\", which is not a known value; using \"{}\" and saving it", key,
                     zd::clipped(v), def);
    store.setString(key, def);
    return std::string(def);
}

} // namespace ZantorGames
