/*
 * Checks how best results are keyed, compared, stored and shown for a car on a pursuit difficulty.
 * The fixture answers the pursuit-type source from its own field, so the keys the records object
 * builds follow the difficulty a test picks. Results go in through set or registerRecords and are
 * read back both from the records object and from the raw store, which pins the key text as well
 * as the value. registerRecords takes no car, so the selected car has to be set on the profile
 * first.
 */
#include "DataFixture.h"

#include "data/RecordsScript.h"

namespace ZantorGames::test {
namespace {

using Type = RecordsScript::RecordType;

class RecordsTest : public DataFixture {
protected:
    // The lambda reads the member when it is asked, so the last difficulty passed here counts.
    // Tests that skip this call expect keys ending in Easy, the difficulty used when this fixture
    // has registered no answer.
    void onDifficulty(Enums::PursuitType t) {
        pursuit = t;
        link = SessionLink::pursuitTypeSource().answer([this] { return pursuit; });
    }
    zd::Registration link;
    RecordsScript& records = RecordsScript::Instance();
    Enums::PursuitType pursuit = Enums::PursuitType::Easy;
};

struct RecordRow {
    Type type;
    const char* key; ///< for X5 on Normal
    // What a read gives before anything is stored. On Normal the police count starts from 1, the
    // other kinds from 0.
    RecordsScript::Value def;
    RecordsScript::Value sample;
};

// GoogleTest finds this by argument-dependent lookup, so a failing row is named by its key instead
// of a byte dump.
void PrintTo(const RecordRow& row, std::ostream* os) { *os << row.key; }

class RecordKeyTest : public RecordsTest, public ::testing::WithParamInterface<RecordRow> {};

TEST_P(RecordKeyTest, KeyTypeAndDefault) {
    const RecordRow& r = GetParam();
    onDifficulty(Enums::PursuitType::Normal);
    EXPECT_EQ(records.key(r.type, Enums::Cars::X5), r.key);
    // The default has to be read before set stores the sample. Variant equality also compares the
    // kind held, so an int 0 would not match a row that expects 0.0f.
    EXPECT_EQ(records(r.type, Enums::Cars::X5), r.def);
    records.set(r.type, Enums::Cars::X5, r.sample);
    // The kind held by the sample picks the store getter. The fallback of -1 equals no sample, so
    // a missing entry fails the check.
    if (std::holds_alternative<float>(r.sample))
        EXPECT_FLOAT_EQ(store.getFloat(r.key, -1), std::get<float>(r.sample));
    else
        EXPECT_EQ(store.getInt(r.key, -1), std::get<int>(r.sample));
    EXPECT_EQ(records.get(r.type, Enums::Cars::X5), r.sample);
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordKeyTest,
    ::testing::Values(RecordRow{Type::passedTime, "X5_Max_Passed_Time_Normal", 0.0f, 95.5f},
                      RecordRow{Type::level, "X5_Max_Passed_Level_Normal", 0, 4},
                      RecordRow{Type::policeCarsCount, "X5_Max_Police_Cars_Count_Normal", 1, 9},
                      RecordRow{Type::passedDistance, "X5_Max_Passed_Distance_Normal", 0.0f, 3.25f},
                      RecordRow{Type::money, "X5_Max_Earned_Money_Normal", 0, 2600}));

// The cast makes a type outside the record kinds. It has an empty key, and reading it gives the
// int -1.
TEST_F(RecordsTest, UnknownTypeReadsMinusOneAndStoresNothing) {
    EXPECT_EQ(records(static_cast<Type>(5), Enums::Cars::G63), RecordsScript::Value(-1));
    records.set(static_cast<Type>(5), Enums::Cars::G63, 3);
    EXPECT_EQ(records.key(static_cast<Type>(5), Enums::Cars::G63), "");
}

TEST_F(RecordsTest, HardRunsMustBeatFourPoliceCars) {
    onDifficulty(Enums::PursuitType::Hard);
    PlayerModel::instance().setSelectedCar(Enums::Cars::Gle);
    // On Hard the police count starts from 4. Three cars do not beat that, so no entry is written
    // and the read still gives 4, while five cars are stored.
    records.registerRecords(10, 0, 3, 0.5f, 0);
    EXPECT_FALSE(store.hasKey("Gle_Max_Police_Cars_Count_Hard"));
    EXPECT_EQ(records(Type::policeCarsCount, Enums::Cars::Gle), RecordsScript::Value(4));
    records.registerRecords(10, 0, 5, 0.5f, 0);
    EXPECT_EQ(store.getInt("Gle_Max_Police_Cars_Count_Hard"), 5);
}

TEST_F(RecordsTest, OnlyStrictlyBetterResultsAreKept) {
    PlayerModel::instance().setSelectedCar(Enums::Cars::Dodge);
    records.registerRecords(80, 3, 4, 2.5f, 1500);
    // Each figure is compared on its own: distance 3.0 replaces 2.5 although level 2 loses to the
    // stored 3 in the same call.
    records.registerRecords(80, 2, 4, 3.0f, 1500); // ties and a worse level change nothing
    EXPECT_FLOAT_EQ(store.getFloat("Dodge_Max_Passed_Time_Easy"), 80);
    EXPECT_EQ(store.getInt("Dodge_Max_Passed_Level_Easy"), 3);
    EXPECT_EQ(store.getInt("Dodge_Max_Police_Cars_Count_Easy"), 4);
    EXPECT_FLOAT_EQ(store.getFloat("Dodge_Max_Passed_Distance_Easy"), 3.0f);
    EXPECT_EQ(store.getInt("Dodge_Max_Earned_Money_Easy"), 1500);
}

TEST_F(RecordsTest, RecordsAreSeparatePerCarAndDifficulty) {
    PlayerModel::instance().setSelectedCar(Enums::Cars::Tesla);
    records.registerRecords(50, 2, 3, 1, 700);
    onDifficulty(Enums::PursuitType::Hard);
    EXPECT_EQ(records(Type::level, Enums::Cars::Tesla), RecordsScript::Value(0));
    // Level 1 is below the 2 reached on Easy, yet it is kept, because it competes with the Hard
    // entry, which is still at 0.
    records.registerRecords(20, 1, 5, 0.4f, 300);
    EXPECT_EQ(store.getInt("Tesla_Max_Passed_Level_Easy"), 2);
    EXPECT_EQ(store.getInt("Tesla_Max_Passed_Level_Hard"), 1);
    EXPECT_EQ(records(Type::level, Enums::Cars::G63), RecordsScript::Value(0));
}

TEST_F(RecordsTest, PopUpsShowTheCurrentCarsRecords) {
    PlayerModel::instance().setSelectedCar(Enums::Cars::X5);
    // The values are chosen to show the formatting: 75.4 seconds becomes 01:15 and distance 2.46
    // is rounded to 2.5.
    records.registerRecords(75.4f, 3, 7, 2.46f, 1200);
    std::map<std::string, std::string> shown;
    // The field name is captured by value because the parameter is gone by the time the setter
    // runs. The map is shared by reference.
    auto show = [&](const char* field) { return [&shown, field](const std::string& t) { shown[field] = t; }; };

    Records popUp;
    popUp.level = show("level");
    popUp.passedTime = show("passedTime");
    popUp.policeCarsCount = show("policeCarsCount");
    popUp.passedDistance = show("passedDistance");
    popUp.earnedMoney = show("earnedMoney");
    records.initRecordsPopUp(&popUp);
    EXPECT_EQ(shown, (std::map<std::string, std::string>{{"level", "3"},
                                                          {"passedTime", "01:15"},
                                                          {"policeCarsCount", "7"},
                                                          {"passedDistance", "2.5"},
                                                          {"earnedMoney", "1200"}}));

    // Emptied so that the last check sees just what the partial pop-up writes; the null pop-up
    // must add nothing.
    shown.clear();
    RecordsTmp partial; // texts may be missing
    partial.earnedMoney = show("earnedMoney");
    records.initRecordsTmpPopUp(&partial);
    records.initRecordsTmpPopUp(nullptr);
    EXPECT_EQ(shown, (std::map<std::string, std::string>{{"earnedMoney", "1200"}}));
}

// Seconds are cut, not rounded, so 59.9 stays 00:59. Minutes run on past an hour: 6000 seconds
// read 100:00.
TEST(RecordsFormatTime, WholeMinutesAndSecondsTwoDigitsEach) {
    const std::pair<float, const char*> rows[] = {
        {75.4f, "01:15"}, {59.9f, "00:59"}, {600, "10:00"}, {0, "00:00"}, {6000, "100:00"}};
    for (auto [time, text] : rows) EXPECT_EQ(RecordsScript::formatTime(time), text) << time;
}

} // namespace
} // namespace ZantorGames::test
