/*
 * Keeps one hook per marker kind in a map filled on demand; adding and running share the same
 * lookup.
 */
#include "content/worlds/WorldHooks.h"

#include "platform/core/Hook.h"

#include <map>

namespace ZantorGames {

namespace {
using MarkerHook = zd::Hook<void(const std::vector<WorldMarker>&)>;

MarkerHook& hookOf(const std::string& kind) {
    static std::map<std::string, MarkerHook> hooks;
    auto it = hooks.find(kind);
    // A kind nobody has hooked gets an empty answer, so running it does nothing.
    if (it == hooks.end()) it = hooks.emplace(kind, MarkerHook([](const std::vector<WorldMarker>&) {})).first;
    return it->second;
}
} // namespace

zd::Registration WorldHooks::add(const std::string& kind, WorldHook hook) { return hookOf(kind).answer(std::move(hook)); }

void WorldHooks::run(const std::string& kind, const std::vector<WorldMarker>& markers) { hookOf(kind)(markers); }

} // namespace ZantorGames
