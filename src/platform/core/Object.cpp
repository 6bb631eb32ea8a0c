/*
 * Keeps a global map from instance id to live Object, filled by the constructor and emptied by the
 * destructor, which alive and byId consult.
 */
#include "platform/core/Object.h"

#include <unordered_map>

namespace zd {
namespace {
// Starts at 1 because Ref uses id 0 for no target.
uint64_t gNextId = 1;
std::unordered_map<uint64_t, Object*>& registry() {
    static std::unordered_map<uint64_t, Object*> r;
    return r;
}
} // namespace

Object::Object() : _id(gNextId++) { registry().emplace(_id, this); }
Object::~Object() { registry().erase(_id); }

bool Object::alive(uint64_t id) { return registry().count(id) != 0; }

Object* Object::byId(uint64_t id) {
    auto it = registry().find(id);
    return it == registry().end() ? nullptr : it->second;
}

} // namespace zd
