/*
 * Answers reads from the in-memory table, each under the mutex that derived stores can share for
 * their writes.
 */
#include "platform/store/TablePreferenceStore.h"

#include "platform/core/Log.h"

namespace zd {

int TablePreferenceStore::getInt(std::string_view key, int def) const {
    std::lock_guard lock(_mutex);
    return _table.get(key, def);
}

float TablePreferenceStore::getFloat(std::string_view key, float def) const {
    std::lock_guard lock(_mutex);
    return _table.get(key, def);
}

// The result is a string of its own, so it stays valid after the lock is released.
std::string TablePreferenceStore::getString(std::string_view key, std::string_view def) const {
    std::lock_guard lock(_mutex);
    return _table.getString(key, def);
}

bool TablePreferenceStore::hasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _table.contains(key);
}

// Takes no lock, so a setter can call it before locking the non-recursive mutex.
bool TablePreferenceStore::storable(std::string_view key, float value) {
    if (storableFloat(value)) return true;
    log::warning("prefs: NaN for key '{}' not stored", key);
    return false;
}

} // namespace zd
