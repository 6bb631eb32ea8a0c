// The pursuit's best results per car and difficulty: forms their keys, keeps a
// finished run's results where they beat the stored ones, fills the records pop-ups.
#pragma once

#include "data/Enums.h"
#include "data/Records.h"

#include <string>
#include <variant>

namespace ZantorGames {

class RecordsScript {
public:
    enum class RecordType { passedTime = 0, level = 1, policeCarsCount = 2, passedDistance = 3, money = 4 };
    /// A float for passedTime and passedDistance, an int otherwise.
    using Value = std::variant<int, float>;

    static RecordsScript& Instance();

    /// The record of the current difficulty, with its default; int -1 for an unknown type.
    Value get(RecordType recordType, Enums::Cars carName) const;
    Value operator()(RecordType recordType, Enums::Cars carName) const { return get(recordType, carName); }
    /// Stores under the current difficulty's key; an unknown type stores nothing.
    void set(RecordType recordType, Enums::Cars carName, Value value);
    /// Key of the record for the current difficulty; empty for an unknown type.
    std::string key(RecordType recordType, Enums::Cars carName) const;

    /// Keeps each figure of a finished run for the selected car where it beats the stored one.
    void registerRecords(float passedTime, int level, int policeCars, float passedDistance, int money);
    void initRecordsPopUp(Records* records) const;
    void initRecordsTmpPopUp(RecordsTmp* records) const;

    /// "mm:ss", whole minutes and seconds, at least two digits each.
    static std::string formatTime(float time);

private:
    RecordsScript() = default;
    void fill(const RecordsTexts& texts) const;
    float getFloat(RecordType type, Enums::Cars car) const;
    int getInt(RecordType type, Enums::Cars car) const;
};

ZD_ENUM_NAMES(RecordsScript::RecordType, 0, "passedTime", "level", "policeCarsCount", "passedDistance", "money");

} // namespace ZantorGames
