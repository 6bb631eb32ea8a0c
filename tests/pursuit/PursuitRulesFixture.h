// The pursuit's rules on their own: a fresh save store and engine, a small level
// table for the selected car, and the run, session and records singletons forgotten.
#pragma once

#include "data/DataFixture.h"
#include "data/RecordsScript.h"
#include "flow/GameManager.h"
#include "platform/core/Time.h"
#include "pursuit/PolicePursuitManager.h"
#include "session/GameScript.h"

#include <memory>

namespace ZantorGames::test {

class PursuitRulesFixture : public DataFixture {
protected:
    // Level n lasts 10 * (n + 1) s and passing it pays 100 * (n + 1).
    static std::shared_ptr<PursuitLevelData> table() {
        auto data = std::make_shared<PursuitLevelData>();
        PursuitLevel level;
        for (int n = 0; n <= 6; ++n) level.levelTimes.push_back(10.0f * float(n + 1));
        for (int n = 0; n < 6; ++n) level.moneyBonuses.push_back(100 * (n + 1));
        data->levels.push_back({"Gle", level});
        data->worlds = {Enums::GameWorlds::Desert, Enums::GameWorlds::Ruins, Enums::GameWorlds::Mountains};
        return data;
    }

    PursuitRulesFixture() {
        GameManager::resetInstance();
        PolicePursuitManager::resetInstance();
        engine.resources().addAsset<PursuitLevelData>("PursuitLevelData", table());
        freshProfile().setSelectedCar(Enums::Cars::Gle);
        startMoney = PlayerModel::instance().money();
    }
    ~PursuitRulesFixture() override {
        zd::Time::setTimeScale(1);
        GameManager::resetInstance();
        PolicePursuitManager::resetInstance();
    }

    static PolicePursuitManager& run() { return PolicePursuitManager::Instance(); }
    static GameManager& gm() { return GameManager::Instance(); }
    int moneyEarned() { return PlayerModel::instance().money() - startMoney; }
    void runSeconds(float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) engine.step();
    }

    int startMoney = 0;
};

} // namespace ZantorGames::test
