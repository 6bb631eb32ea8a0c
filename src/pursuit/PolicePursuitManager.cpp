/*
 * Keeps the figures of one pursuit run and moves them from level to level. init() picks the level
 * table by the selected car's name and resets the run, passedLevel() pays the bonus and arms the
 * next timer, and finishGame() hands the figures to the records. The instance is made on first use
 * and stays until resetInstance(), so the figures can still be read after a run has ended.
 */
#include "pursuit/PolicePursuitManager.h"

#include "data/PlayerModel.h"
#include "data/RecordsScript.h"
#include "data/UnitConverter.h"
#include "flow/FlowLinks.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "session/GameScript.h"

#include <fmt/format.h>

#include <memory>

namespace ZantorGames {
namespace {

std::unique_ptr<PolicePursuitManager>& slot() {
    static std::unique_ptr<PolicePursuitManager> m;
    return m;
}

} // namespace

PolicePursuitManager& PolicePursuitManager::Instance() {
    auto& m = slot();
    if (!m) m.reset(new PolicePursuitManager());
    return *m;
}

// References taken from Instance() earlier dangle after this. The next call builds a new object,
// which has no level table until init() runs.
void PolicePursuitManager::resetInstance() { slot().reset(); }

// At level 2 this gives 3, 5 and 10 cars. The constant part equals the first set of
// PursuitSetUp::policeCarsPerSet (4 on Hard, otherwise 1), so the two have to change together.
int PolicePursuitManager::policeCarsAt(Enums::PursuitType type, int level) {
    switch (type) {
    case Enums::PursuitType::Easy: return level + 1;
    case Enums::PursuitType::Normal: return 2 * level + 1;
    case Enums::PursuitType::Hard: return 3 * level + 4;
    }
    return 0;
}

int PolicePursuitManager::CurrentPoliceCarsCount() const {
    return policeCarsAt(GameManager::Instance().pursuitType, currentLevel);
}

float PolicePursuitManager::levelTime(int level) const {
    if (!_level || level < 0 || level >= int(_level->levelTimes.size())) return 0;
    return _level->levelTimes[size_t(level)];
}

void PolicePursuitManager::init() {
    currentCarName = std::string(nameOf(PlayerModel::instance().selectedCar()));
    auto* table = PursuitLevelData::instance();
    _level = table ? (*table)[currentCarName] : nullptr;
    if (!_level) zd::log::error("PolicePursuitManager: PursuitLevelData has no levels for car \"{}\"", currentCarName);
    // A new run measures its own distance; the last position is the session's to set.
    passedDistance = 0;
    // Must follow the choice of _level, since the first timer is read from that table.
    resetValues();
}

void PolicePursuitManager::resetValues() {
    passedTime = 0;
    earnedMoney = 0;
    currentLevel = 0;
    carHealth = 100;
    timerTime = levelTime(0);
}

void PolicePursuitManager::passedLevel() {
    const int top = PursuitLevelData::MaxLevel();
    // From level 0 the level becomes 1: bonus and time come from entry 0, the new timer from entry
    // 1.
    if (currentLevel < top) ++currentLevel;
    // At the top level the level stays, so the bonus of the one below is paid again.
    const int passed = currentLevel - 1;
    int bonus = 0;
    if (_level && passed >= 0 && passed < int(_level->moneyBonuses.size())) bonus = _level->moneyBonuses[size_t(passed)];
    // Adds the full length of the level, as its timer has run out.
    passedTime += levelTime(passed);
    earnedMoney += bonus;
    PlayerModel::instance().earnMoney(bonus);
    timerTime = levelTime(currentLevel);
    // Raised last, so that subscribers such as PursuitSetUp::enterNewLevel() already read the new
    // level and timer.
    auto& event = GameScript::enterNewLevelAction();
    if (event.subscribers() > 0) event.raise();
}

void PolicePursuitManager::finishGame() {
    RecordsScript::Instance().registerRecords(passedTime, currentLevel, CurrentPoliceCarsCount(),
                                              UnitConverter::distanceTo(passedDistance, Enums::SpeedType::KMH),
                                              earnedMoney);
    GameManager::Instance().doDeathAction();
}

Enums::GameWorlds PolicePursuitManager::getSceneName(Enums::PursuitType pursuitType) const {
    auto* table = PursuitLevelData::instance();
    return table ? table->getWorld(static_cast<int>(pursuitType)) : Enums::GameWorlds::Desert;
}

void PolicePursuitManager::registerRealTimeRecords(RecordsTmp* records) const {
    if (!records) return;
    if (records->level) records->level(std::to_string(currentLevel));
    if (records->earnedMoney) records->earnedMoney(std::to_string(earnedMoney));
    // The format pads to four characters with one decimal: 3.5 becomes "03.5".
    if (records->passedDistance)
        records->passedDistance(fmt::format("{:04.1f}", UnitConverter::distanceTo(passedDistance, Enums::SpeedType::KMH)));
    if (records->passedTime) records->passedTime(formatTime(passedTime));
    if (records->policeCarsCount) records->policeCarsCount(std::to_string(CurrentPoliceCarsCount()));
}

std::string PolicePursuitManager::formatTime(float time) { return RecordsScript::formatTime(time); }

std::vector<zd::Registration> PolicePursuitManager::answerFlow() {
    std::vector<zd::Registration> links;
    // Instance() is looked up when the link is called, not captured, so the link still works after
    // resetInstance().
    links.push_back(FlowLinks::initPursuit().answer([] { Instance().init(); }));
    links.push_back(FlowLinks::pursuitSceneName().answer(
        [](Enums::PursuitType type) { return std::string(nameOf(Instance().getSceneName(type))); }));
    return links;
}

} // namespace ZantorGames
