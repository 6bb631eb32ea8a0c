#include "content/worlds/WorldHooks.h"

#include <map>

namespace ZantorGames {

namespace {
std::map<std::string, WorldHook>& hooks() {
    static std::map<std::string, WorldHook> h;
    return h;
}
} // namespace

void WorldHooks::set(const std::string& kind, WorldHook hook) {
    if (hook) hooks()[kind] = std::move(hook);
    else hooks().erase(kind);
}

void WorldHooks::clear() { hooks().clear(); }

void WorldHooks::run(const std::string& kind, const std::vector<WorldMarker>& markers) {
    auto it = hooks().find(kind);
    if (it != hooks().end()) it->second(markers);
}

} // namespace ZantorGames
