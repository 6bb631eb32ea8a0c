/*
 * Turns a figure, a car and the running session's difficulty into one preference key, and reads or
 * writes a best pursuit result under it. A finished run goes through registerRecords, which
 * compares each figure with the stored one and saves only improvements; the pop-ups are filled
 * through the same getters. Because the difficulty is asked for each time a key is formed, the
 * session must still report the run's own difficulty when its results are registered.
 */
#include "data/RecordsScript.h"

#include "data/PlayerModel.h"
#include "data/SessionLink.h"
#include "data/StoredValues.h"
#include "platform/store/Prefs.h"

#include <fmt/format.h>

#include <cmath>

namespace ZantorGames {
namespace {

using Type = RecordsScript::RecordType;

// These texts are the names entries are saved under, so changing one leaves existing records
// unread. {0} takes the car and {1} the difficulty.
const char* keyFormat(Type type) {
    switch (type) {
    case Type::passedTime: return "{0}_Max_Passed_Time_{1}";
    case Type::level: return "{0}_Max_Passed_Level_{1}";
    case Type::policeCarsCount: return "{0}_Max_Police_Cars_Count_{1}";
    case Type::passedDistance: return "{0}_Max_Passed_Distance_{1}";
    case Type::money: return "{0}_Max_Earned_Money_{1}";
    }
    // A value cast from outside the enum ends here; key() turns the null into an empty string and
    // get() into -1.
    return nullptr;
}

bool isFloatRecord(Type type) { return type == Type::passedTime || type == Type::passedDistance; }

int defaultInt(Type type) {
    // Hard runs start with four police cars, so a record must beat that.
    if (type == Type::policeCarsCount) return SessionLink::pursuitType() == Enums::PursuitType::Hard ? 4 : 1;
    return 0;
}

float asFloat(const RecordsScript::Value& v) {
    return std::holds_alternative<float>(v) ? std::get<float>(v) : static_cast<float>(std::get<int>(v));
}

int asInt(const RecordsScript::Value& v) {
    return std::holds_alternative<int>(v) ? std::get<int>(v) : static_cast<int>(std::get<float>(v));
}

} // namespace

RecordsScript& RecordsScript::Instance() {
    static RecordsScript records;
    return records;
}

std::string RecordsScript::key(RecordType recordType, Enums::Cars carName) const {
    const char* f = keyFormat(recordType);
    if (!f) return {};
    return fmt::format(fmt::runtime(f), nameOf(carName), nameOf(SessionLink::pursuitType()));
}

// Records are counts, times and distances: never below zero.
float RecordsScript::getFloat(RecordType type, Enums::Cars car) const { return storedFloat(key(type, car), 0, 0); }

// With nothing stored on Hard, the police car record reads 4: a run with 4 is not kept, a run with
// 5 is.
int RecordsScript::getInt(RecordType type, Enums::Cars car) const { return storedInt(key(type, car), defaultInt(type), 0); }

RecordsScript::Value RecordsScript::get(RecordType recordType, Enums::Cars carName) const {
    // Checked first, because getInt would otherwise read the store under an empty key.
    if (!keyFormat(recordType)) return -1;
    if (isFloatRecord(recordType)) return getFloat(recordType, carName);
    return getInt(recordType, carName);
}

void RecordsScript::set(RecordType recordType, Enums::Cars carName, Value value) {
    const std::string k = key(recordType, carName);
    if (k.empty()) return;
    // The record type, not the variant's content, picks the stored kind, so an entry is written as
    // the kind its getter reads. A float 12.9 given for money is saved as 12.
    if (isFloatRecord(recordType))
        zd::prefs().setFloat(k, asFloat(value));
    else
        zd::prefs().setInt(k, asInt(value));
}

void RecordsScript::registerRecords(float passedTime, int level, int policeCars, float passedDistance, int money) {
    const Enums::Cars car = PlayerModel::instance().selectedCar();
    // Strictly greater: an equal result causes no write, and a NaN time fails the comparison and
    // is dropped.
    if (passedTime > getFloat(Type::passedTime, car)) set(Type::passedTime, car, passedTime);
    if (level > getInt(Type::level, car)) set(Type::level, car, level);
    if (policeCars > getInt(Type::policeCarsCount, car)) set(Type::policeCarsCount, car, policeCars);
    if (passedDistance > getFloat(Type::passedDistance, car)) set(Type::passedDistance, car, passedDistance);
    if (money > getInt(Type::money, car)) set(Type::money, car, money);
}

// Each setter is tested because calling an empty std::function throws.
void RecordsScript::fill(const RecordsTexts& texts) const {
    const Enums::Cars car = PlayerModel::instance().selectedCar();
    if (texts.level) texts.level(std::to_string(getInt(Type::level, car)));
    if (texts.earnedMoney) texts.earnedMoney(std::to_string(getInt(Type::money, car)));
    if (texts.policeCarsCount) texts.policeCarsCount(std::to_string(getInt(Type::policeCarsCount, car)));
    if (texts.passedDistance) texts.passedDistance(fmt::format("{:.1f}", getFloat(Type::passedDistance, car)));
    if (texts.passedTime) texts.passedTime(formatTime(getFloat(Type::passedTime, car)));
}

void RecordsScript::initRecordsPopUp(Records* records) const {
    if (records) fill(*records);
}

void RecordsScript::initRecordsTmpPopUp(RecordsTmp* records) const {
    if (records) fill(*records);
}

std::string RecordsScript::formatTime(float time) {
    // Minutes are not split into hours: 3725.8 gives 62 minutes and 5 seconds, shown as "62:05".
    const int minutes = static_cast<int>(time / 60);
    const int seconds = static_cast<int>(std::fmod(time, 60.0f));
    return fmt::format("{:02d}:{:02d}", minutes, seconds);
}

} // namespace ZantorGames
