// Data assets reached from anywhere by type: the first use loads the asset named
// after the class (T::assetName, "GameData", ...) from the engine's resource store
// and keeps it for the life of the process.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <memory>

namespace ZantorGames {

template <typename T> class SingletonDataAsset {
public:
    /// The asset, or nullptr when the store has none (tried again on the next call).
    static T* instance() {
        auto& cached = slot();
        if (!cached) {
            if (!zd::Engine::exists()) {
                zd::log::error("{}: no engine to load the data asset from", T::assetName);
                return nullptr;
            }
            cached = zd::Engine::current().resources().template load<T>(T::assetName);
        }
        return cached.get();
    }
    /// Forgets the cached asset (a new engine or resource store, tests).
    static void resetInstance() { slot().reset(); }

private:
    static std::shared_ptr<T>& slot() {
        static std::shared_ptr<T> cached;
        return cached;
    }
};

} // namespace ZantorGames
