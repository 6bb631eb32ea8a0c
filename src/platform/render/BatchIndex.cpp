/*
 * Maps a mesh and material hash to a batch number by linear probing. Keys are not removed one by
 * one, so a search can stop at the first empty slot and claim it.
 */
#include "platform/render/BatchIndex.h"

#include <functional>

namespace zd {
namespace {

size_t slotHash(const Mesh* mesh, size_t materialHash) { return std::hash<const void*>()(mesh) ^ (materialHash * 31); }

} // namespace

void BatchIndex::clear() {
    if (_used == 0) return;
    for (Slot& s : _slots) s.batch = -1;
    _used = 0;
}

int BatchIndex::findOrAdd(const Mesh* mesh, size_t materialHash, int next) {
    // At most half full, so probes stay short and an empty slot always exists.
    if (2 * (_used + 1) > _slots.size()) grow();
    // The size is 64 doubled some number of times, so this mask wraps slot 63 of 64 to 0.
    const size_t mask = _slots.size() - 1;
    for (size_t i = slotHash(mesh, materialHash) & mask;; i = (i + 1) & mask) {
        Slot& s = _slots[i];
        if (s.batch < 0) {
            s = {mesh, materialHash, next};
            ++_used;
            return next;
        }
        if (s.mesh == mesh && s.materialHash == materialHash) return s.batch;
    }
}

void BatchIndex::grow() {
    std::vector<Slot> old;
    old.swap(_slots);
    _slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    _used = 0;
    // The wider mask moves keys, so each is inserted again; the doubled table has room, so this
    // does not grow again.
    for (const Slot& s : old)
        if (s.batch >= 0) findOrAdd(s.mesh, s.materialHash, s.batch);
}

} // namespace zd
