/*
 * Checks which saved keys PlayerData and CharacterData use, and which of their operations reach
 * PlayerModel's profile instead.
 */
#include "DataFixture.h"

#include "data/CharacterData.h"
#include "data/PlayerDataScript.h"

#include <regex>

namespace ZantorGames::test {
namespace {

using PlayerDataTest = DataFixture;

TEST_F(PlayerDataTest, EmptyNicknameIsReplacedOnceAndStaysStable) {
    PlayerData data;
    store.setString("player_nichkname", "");
    const std::string made = data.nickname();
    // The pattern allows 10000 to 99999 after "User". The made-up name is stored, so later reads
    // return the same one.
    EXPECT_TRUE(std::regex_match(made, std::regex("User[1-9][0-9]{4}"))) << made;
    EXPECT_EQ(store.getString("player_nichkname"), made);
    EXPECT_EQ(data.nickname(), made);
    data.setNickname("Racer");
    EXPECT_EQ(data.nickname(), "Racer");
}

TEST_F(PlayerDataTest, MoneyOperationsActOnTheProfileNotOnItsOwnKey) {
    PlayerData data;
    EXPECT_EQ(data.money(), 0);
    data.setMoney(40);
    EXPECT_EQ(store.getInt("player_money", -1), 40);

    // Spending and earning go to the profile: 5000 - 1000 + 10 = 4010, which then refuses 5000.
    // The object's own "player_money" stays at 40.
    EXPECT_TRUE(data.spendMoney(1000));
    data.earnMoney(10);
    EXPECT_EQ(PlayerModel::instance().money(), 4010);
    EXPECT_FALSE(data.spendMoney(5000));
    EXPECT_EQ(data.money(), 40);
}

TEST_F(PlayerDataTest, InertMoneyInterfaceChangesNothing) {
    PlayerDataScript script;
    // Reports success for any amount here, even far above the 5000 held, because nothing is
    // deducted.
    EXPECT_TRUE(script.spendMoney(1'000'000));
    script.earnMoney(5);
    EXPECT_EQ(PlayerModel::instance().money(), 5000);
}

TEST_F(PlayerDataTest, CharacterEditsAreKeptUnderTheDefaultName) {
    CharacterData c;
    c.defaultName = "Nelly";
    c.defaultCounrty = "Canada";
    c.defaultAge = 24;
    EXPECT_EQ(c.nickname(), "Nelly");
    EXPECT_EQ(c.age(), 24);
    EXPECT_EQ(c.counrty(), "Canada");

    c.setNickname("Nel");
    c.setAge(25);
    c.setCounrty("Chile");
    // Keys are built from defaultName, so changing that name would detach the saved edits.
    EXPECT_EQ(store.getString("Nelly_nickname"), "Nel");
    EXPECT_EQ(store.getInt("Nelly_age"), 25);
    EXPECT_EQ(store.getString("Nelly_counrty"), "Chile");
    EXPECT_EQ(c.getDefaultName(), "Nelly");
}

} // namespace
} // namespace ZantorGames::test
