// Shared set-up of the data tests: a fresh in-memory save store made current, an
// engine with its resource store, and every process-wide singleton forgotten.
#pragma once

#include "data/CounterData.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "data/PursuitLevelData.h"
#include "data/QualitySettings.h"
#include "data/SessionLink.h"
#include "data/VehicleCustomizerData.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

namespace ZantorGames::test {

inline void forgetSingletons() {
    PlayerModel::resetInstance();
    GameData::resetInstance();
    PlayerData::resetInstance();
    PursuitLevelData::resetInstance();
    CounterData::resetInstance();
    VehicleCustomizerData::resetInstance();
    QualitySettings::setHandler({});
}

class DataFixture : public ::testing::Test {
protected:
    DataFixture() { forgetSingletons(); }
    ~DataFixture() override { forgetSingletons(); }

    /// The profile as a new process would create it over the current store.
    PlayerModel& freshProfile() {
        PlayerModel::resetInstance();
        return PlayerModel::instance();
    }

    zd::MemoryPreferenceStore store;
    zd::ScopedPrefs scoped{store};
    zd::Engine engine;
};

} // namespace ZantorGames::test
