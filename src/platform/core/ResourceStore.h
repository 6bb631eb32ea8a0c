// Assets and templates by path ("Vehicles/G63", "CarsData/G63", "Wheels/Prefabs/Disk_7").
// A template is a builder of an object tree, instantiated any number of times; an asset
// is loaded on first use and cached until nothing but the store holds it.
#pragma once

#include "platform/core/Math.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace zd {

class GameObject;

/// Builds the object tree of a template and returns its root (created with GameObject::create).
using TemplateBuilder = std::function<GameObject*()>;

class ResourceStore {
public:
    void registerTemplate(std::string path, TemplateBuilder builder);
    bool hasTemplate(std::string_view path) const;
    /// Builds an instance, placed at position/rotation (world) under `parent`; lifecycle
    /// calls start once the whole tree exists. Logs an error and returns nullptr when unknown.
    GameObject* instantiate(std::string_view path, vec3 position, quat rotation, GameObject* parent = nullptr);

    /// Registers how to load an asset of type T at `path`; the loader runs on first load.
    template <typename T> void registerAsset(std::string path, std::function<std::shared_ptr<T>()> loader) {
        AssetSlot slot;
        slot.type = std::type_index(typeid(T));
        slot.loader = [loader] { return std::static_pointer_cast<void>(loader()); };
        _assets[std::move(path)] = std::move(slot);
    }
    /// Registers an asset object that is already made.
    template <typename T> void addAsset(std::string path, std::shared_ptr<T> asset) {
        registerAsset<T>(std::move(path), [asset] { return asset; });
    }
    /// The cached or freshly loaded asset; nullptr when absent, of another type, or the loader failed.
    template <typename T> std::shared_ptr<T> load(std::string_view path) {
        void* p = nullptr;
        auto sp = loadRaw(path, std::type_index(typeid(T)), p);
        return sp ? std::static_pointer_cast<T>(sp) : nullptr;
    }
    bool hasAsset(std::string_view path) const;
    std::vector<std::string> assetPaths(std::string_view prefix = {}) const;
    std::vector<std::string> templatePaths(std::string_view prefix = {}) const;
    /// Drops cached assets that only the store still holds; they reload on next use.
    int unloadUnusedAssets();
    int cachedAssetCount() const;

private:
    struct AssetSlot {
        std::type_index type = std::type_index(typeid(void));
        std::function<std::shared_ptr<void>()> loader;
        std::shared_ptr<void> cached;
    };
    std::shared_ptr<void> loadRaw(std::string_view path, std::type_index type, void*& out);

    std::map<std::string, TemplateBuilder, std::less<>> _templates;
    std::map<std::string, AssetSlot, std::less<>> _assets;
};

} // namespace zd
