// The state of the current police pursuit and the rules that advance it: the level
// table of the selected car, the level's time left, health, distance, money earned.
// One per application; it keeps the last run's figures for the failed pop-up.
#pragma once

#include "data/Enums.h"
#include "data/PursuitLevelData.h"
#include "data/Records.h"
#include "platform/core/Math.h"
#include "platform/core/Registration.h"

#include <string>
#include <vector>

namespace ZantorGames {

class PolicePursuitManager {
public:
    static PolicePursuitManager& Instance();
    /// Forgets the run (a new engine, tests).
    static void resetInstance();

    /// The level table of the selected car; null when the car has none.
    const PursuitLevel* currentPursuitLevel() const { return _level; }
    std::string currentCarName;
    float carHealth = 100;
    zd::vec3 lastPosition{0};
    int currentLevel = 0;
    float passedDistance = 0; ///< world units
    float passedTime = 0;     ///< s
    float timerTime = 0;      ///< s left in the current level
    int earnedMoney = 0;

    /// Police cars in the run at a level of a difficulty.
    static int policeCarsAt(Enums::PursuitType type, int level);
    int CurrentPoliceCarsCount() const;
    int CurrentStarCount() const { return currentLevel; }

    /// A new run for the selected car.
    void init();
    void resetValues();
    /// The level's timer ran out: pay its bonus, re-arm the timer, raise the new-level event.
    void passedLevel();
    /// The car died: keep the records and end the session.
    void finishGame();

    Enums::GameWorlds getSceneName(Enums::PursuitType pursuitType) const;
    void registerRealTimeRecords(RecordsTmp* records) const;
    static std::string formatTime(float time);

    /// Length of a level in the current table (0 without one).
    float levelTime(int level) const;

    /// What the flow asks of the pursuit (start a run, the world of a difficulty), while the result lives.
    static std::vector<zd::Registration> answerFlow();

private:
    PolicePursuitManager() = default;
    const PursuitLevel* _level = nullptr;
};

} // namespace ZantorGames
