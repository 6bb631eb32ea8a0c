#include "platform/store/MemoryPreferenceStore.h"

#include "platform/core/Log.h"

namespace zd {

int MemoryPreferenceStore::getInt(std::string_view key, int def) const {
    std::lock_guard lock(_mutex);
    return _table.get(key, def);
}

float MemoryPreferenceStore::getFloat(std::string_view key, float def) const {
    std::lock_guard lock(_mutex);
    return _table.get(key, def);
}

std::string MemoryPreferenceStore::getString(std::string_view key, std::string_view def) const {
    std::lock_guard lock(_mutex);
    return _table.getString(key, def);
}

void MemoryPreferenceStore::setInt(std::string_view key, int value) {
    std::lock_guard lock(_mutex);
    _table.set(key, value);
}

void MemoryPreferenceStore::setFloat(std::string_view key, float value) {
    if (!storableFloat(value)) {
        log::warning("prefs: NaN for key '{}' not stored", key);
        return;
    }
    std::lock_guard lock(_mutex);
    _table.set(key, value);
}

void MemoryPreferenceStore::setString(std::string_view key, std::string_view value) {
    std::lock_guard lock(_mutex);
    _table.set(key, std::string(value));
}

bool MemoryPreferenceStore::hasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _table.contains(key);
}

void MemoryPreferenceStore::deleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    _table.erase(key);
}

} // namespace zd
