/*
 * Puts each write straight into the table while holding the mutex, so a write is complete when the
 * call returns. setFloat() first asks storable() and returns without touching the old value when
 * it says no.
 */
#include "platform/store/MemoryPreferenceStore.h"

namespace zd {

void MemoryPreferenceStore::setInt(std::string_view key, int value) {
    std::lock_guard lock(_mutex);
    _table.set(key, value);
}

void MemoryPreferenceStore::setFloat(std::string_view key, float value) {
    if (!storable(key, value)) return;
    std::lock_guard lock(_mutex);
    _table.set(key, value);
}

void MemoryPreferenceStore::setString(std::string_view key, std::string_view value) {
    std::lock_guard lock(_mutex);
    _table.set(key, std::string(value));
}

void MemoryPreferenceStore::deleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    _table.erase(key);
}

} // namespace zd
