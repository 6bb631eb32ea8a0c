// A fresh engine with the advertising service, a memory save store and a
// memory analytics sink, so a test can read back the events the game sent.
#pragma once

#include "data/PlayerModel.h"
#include "platform/ads/AdService.h"
#include "platform/audio/GameAudio.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/MemorySink.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/Prefs.h"
#include "services/AdsController.h"
#include "services/StatisticsUtil.h"

#include <gtest/gtest.h>

namespace ZantorGames::test {

class TestServices {
public:
    explicit TestServices(zd::ads::AdsSettings settings = {}) : _prefs(_store) {
        PlayerModel::resetInstance();
        AdsController::resetState();
        zd::registerGameMixer(engine.resources());
        zd::registerSynthClips(engine.resources());
        service = engine.addSystem(std::make_unique<zd::ads::AdService>(settings));
        auto sink = std::make_unique<zd::analytics::MemorySink>();
        events = sink.get();
        zd::analytics::Analytics::setSink(std::move(sink));
    }
    ~TestServices() {
        zd::analytics::Analytics::setSink(nullptr);
        AdsController::resetState();
        PlayerModel::resetInstance();
    }

    /// Events sent so far, without the common prefix, and forgets them.
    std::vector<std::string> takeEvents() {
        std::vector<std::string> out;
        const std::string prefix = StatisticsUtil::fullName("");
        for (auto& e : events->events()) {
            EXPECT_EQ(e.rfind(prefix, 0), 0u) << e;
            out.push_back(e.substr(prefix.size()));
        }
        events->clear();
        return out;
    }
    void runSeconds(double s) { engine.runFrames(static_cast<int>(s * 60 + 0.5)); }

    zd::MemoryPreferenceStore _store;
    zd::ScopedPrefs _prefs;
    zd::Engine engine;
    zd::ads::AdService* service = nullptr;
    zd::analytics::MemorySink* events = nullptr;
};

} // namespace ZantorGames::test
