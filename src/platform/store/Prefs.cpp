/*
 * Keeps one atomic pointer to the current store, which prefs() reads on each call. The pointer
 * owns nothing, so a store must outlive its time as the current one.
 */
#include "platform/store/Prefs.h"

#include "platform/core/Log.h"
#include "platform/store/MemoryPreferenceStore.h"

#include <atomic>

namespace zd {
namespace {

std::atomic<PreferenceStore*> gCurrent{nullptr};

PreferenceStore& fallback() {
    // A static local is initialised once even with several threads, so the warning appears a
    // single time.
    static MemoryPreferenceStore* store = [] {
        log::warning("prefs: no store was set; using a memory store, nothing will be saved");
        return new MemoryPreferenceStore; // lives to the end of the process, past static destructors
    }();
    return *store;
}

} // namespace

PreferenceStore& prefs() {
    // Acquire pairs with the release in setPrefs(): a thread that sees the pointer also sees the
    // store fully built.
    PreferenceStore* current = gCurrent.load(std::memory_order_acquire);
    return current ? *current : fallback();
}

void setPrefs(PreferenceStore* store) { gCurrent.store(store, std::memory_order_release); }

ScopedPrefs::ScopedPrefs(PreferenceStore& store) : _previous(gCurrent.exchange(&store)) {}

// Nested scopes must end in reverse order, or an older store would be put back too early.
ScopedPrefs::~ScopedPrefs() { gCurrent.store(_previous); }

} // namespace zd
