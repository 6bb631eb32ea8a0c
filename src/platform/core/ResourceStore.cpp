/*
 * Holds two maps by path: template builders, run anew for each instantiate, and asset slots, whose
 * loader runs on demand and whose result is cached. The typed load in the header goes through
 * loadRaw, which checks the type before it touches the loader. Cached assets stay until
 * unloadUnusedAssets finds that the store is the last holder.
 */
#include "platform/core/ResourceStore.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace zd {

void ResourceStore::registerTemplate(std::string path, TemplateBuilder builder) {
    // Registering a path again replaces its builder; instances already built are unaffected.
    _templates[std::move(path)] = std::move(builder);
}

bool ResourceStore::hasTemplate(std::string_view path) const { return _templates.find(path) != _templates.end(); }

GameObject* ResourceStore::instantiate(std::string_view path, vec3 position, quat rotation, GameObject* parent) {
    auto it = _templates.find(path);
    if (it == _templates.end()) {
        log::error("No template at resource path \"{}\"", path);
        return nullptr;
    }
    Engine& engine = Engine::current();
    // Components are configured by the builder before any of them wakes up.
    engine.holdActivation();
    GameObject* root = it->second();
    if (root) {
        if (parent) root->transform().setParent(&parent->transform(), false);
        // Comes after parenting because position and rotation are world values, and before the
        // release so that components wake up in their final place.
        root->transform().setPositionAndRotation(position, rotation);
    } else {
        log::error("Template \"{}\" built nothing", path);
    }
    // Reached also when the builder returned null, so each hold is paired with a release.
    engine.releaseActivation();
    return root;
}

bool ResourceStore::hasAsset(std::string_view path) const { return _assets.find(path) != _assets.end(); }

std::shared_ptr<void> ResourceStore::loadRaw(std::string_view path, std::type_index type, void*&) {
    auto it = _assets.find(path);
    if (it == _assets.end()) return nullptr;
    AssetSlot& slot = it->second;
    // The type must match exactly the one registered; a base class of it does not count.
    if (slot.type != type) {
        log::warning("Asset \"{}\" is not of the requested type", path);
        return nullptr;
    }
    // A loader that returns null leaves the slot empty, so the next load tries again.
    if (!slot.cached && slot.loader) slot.cached = slot.loader();
    return slot.cached;
}

std::vector<std::string> ResourceStore::assetPaths(std::string_view prefix) const {
    std::vector<std::string> out;
    for (auto& [k, v] : _assets)
        if (k.compare(0, prefix.size(), prefix) == 0) out.push_back(k);
    return out;
}

std::vector<std::string> ResourceStore::templatePaths(std::string_view prefix) const {
    std::vector<std::string> out;
    for (auto& [k, v] : _templates)
        if (k.compare(0, prefix.size(), prefix) == 0) out.push_back(k);
    return out;
}

int ResourceStore::unloadUnusedAssets() {
    int n = 0;
    for (auto& [k, slot] : _assets) {
        // A count of 1 means the cache is the sole owner. Assets given through addAsset do not get
        // there, because their loader keeps a copy of the pointer as well.
        if (slot.cached && slot.cached.use_count() == 1) {
            slot.cached.reset();
            ++n;
        }
    }
    return n;
}

int ResourceStore::cachedAssetCount() const {
    int n = 0;
    for (auto& [k, slot] : _assets) n += slot.cached ? 1 : 0;
    return n;
}

} // namespace zd
