// The process-wide store the game's properties read and write from anywhere. The game
// sets it once at start-up; tests swap in a memory store with ScopedPrefs.
#pragma once

#include "platform/store/PreferenceStore.h"

namespace zd {

/// The current store. Before setPrefs, a memory store (with a warning): nothing is saved.
PreferenceStore& prefs();
/// Makes `store` current (nullptr returns to the fallback); the caller keeps it alive.
void setPrefs(PreferenceStore* store);

/// Makes a store current for a scope and puts the previous one back after.
class ScopedPrefs {
public:
    explicit ScopedPrefs(PreferenceStore& store);
    ~ScopedPrefs();
    ScopedPrefs(const ScopedPrefs&) = delete;
    ScopedPrefs& operator=(const ScopedPrefs&) = delete;

private:
    PreferenceStore* _previous;
};

} // namespace zd
