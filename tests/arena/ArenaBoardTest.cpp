// The score board read from a room's properties, the end-of-match test, the result
// pages and what they pay, and the start pads' own release.
#include "BoardKit.h"

#include "arena/ArenaProperties.h"
#include "arena/ArenaRobots.h"
#include "arena/ArenaStartPositionScript.h"
#include "flow/FlowLinks.h"
#include "flow/GameManager.h"
#include "flow/Loader.h"
#include "services/TestServices.h"

#include <gtest/gtest.h>

namespace ZantorGames::test {
namespace {

using zd::net::Value;

// One player of a case table. Both flags default to false, so {1, "a", 2} is actor 1, present and
// alive with two kills, and {2, "b", 6, true, true} is destroyed and inactive.
struct PlayerDesc {
    std::int32_t actor;
    const char* name;
    int kills;
    bool destroyed = false;
    bool inactive = false;
};

// Builds the room a board reads, with no server behind it. The first player listed becomes the
// master client, or 0 when the list is empty. The table passed in becomes the room's own
// properties, which is where the robots are published; the players' kills go into their own
// properties.
zd::net::Room roomOf(const std::vector<PlayerDesc>& players, zd::net::PropertyTable properties) {
    zd::net::Room room;
    room.masterClientId = players.empty() ? 0 : players.front().actor;
    room.properties = std::move(properties);
    for (const auto& p : players) {
        zd::net::Player player;
        player.actorNumber = p.actor;
        player.nickname = p.name;
        player.isInactive = p.inactive;
        player.properties[ArenaKeys::kills] = Value(std::int32_t(p.kills));
        // Written only for a destroyed player, so for a living one the key is absent instead of
        // false, and the board has to read a missing key as alive.
        if (p.destroyed) player.properties[ArenaKeys::destroyed] = Value(true);
        room.players[p.actor] = player;
    }
    return room;
}

// Publishes one robot as room properties. The slot is part of every key, which lets several robots
// share one table; the gone key is left out unless the robot has stepped aside.
zd::net::PropertyTable robot(int slot, int kills, bool destroyed, bool gone = false) {
    zd::net::PropertyTable t;
    t[ArenaRobots::key(slot, "name")] = Value(std::string("Robot") + std::to_string(slot));
    t[ArenaRobots::key(slot, "kills")] = Value(std::int32_t(kills));
    t[ArenaRobots::key(slot, "destroyed")] = Value(destroyed);
    if (gone) t[ArenaRobots::key(slot, "gone")] = Value(true);
    return t;
}

// Joins several robots into one property table. Give each part its own slot: two parts with the
// same slot would use the same keys and could not both be kept.
zd::net::PropertyTable merged(std::initializer_list<zd::net::PropertyTable> parts) {
    zd::net::PropertyTable out;
    for (const auto& p : parts) out.insert(p.begin(), p.end());
    return out;
}

// The game manager is reset before and after each test, so neither the game type nor the mark that
// a match was paid leaks into the next one. The services member is built before the constructor's
// body runs and destroyed after the destructor's, so both resets happen while the services exist.
class ArenaBoardTest : public ::testing::Test {
protected:
    ArenaBoardTest() {
        GameManager::resetInstance();
        GameManager::Instance().gameType = Enums::GameType::Arena;
    }
    ~ArenaBoardTest() override { GameManager::resetInstance(); }

    TestServices s;
};

// Players and fighting robots are ranked in one list by kills. In the first case a has 2, the
// robot 1 and b 0, so the expected kills are 2, 1, 0 with the robot flag on the middle row. Being
// destroyed removes a robot's row but not a player's.
TEST_F(ArenaBoardTest, RowsAreSortedByKillsWithTheirRanksAndOnlyFightingRobots) {
    struct Case {
        const char* what;
        std::vector<PlayerDesc> players;
        zd::net::PropertyTable room;
        std::vector<int> kills;
        std::vector<bool> robots;
        // Expected count of destroyed players who are still in the room. Robots do not add to it:
        // the case with four robots has one destroyed and expects 0. Nor does an inactive player,
        // even when marked destroyed.
        int destroyed;
    };
    const std::vector<Case> cases = {
        {"two players and a living robot", {{1, "a", 2}, {2, "b", 0}}, robot(0, 1, false), {2, 1, 0}, {false, true, false}, 0},
        {"a destroyed robot has no row", {{1, "a", 2}, {2, "b", 0, true}}, robot(0, 1, true), {2, 0}, {false, false}, 1},
        {"a dead player keeps the place his kills give him",
         {{1, "a", 0}, {2, "b", 3, true}, {3, "c", 1}}, robot(0, 2, false), {3, 2, 1, 0}, {false, true, false, false}, 1},
        {"seat robots have rows; a destroyed or gone one has none",
         {{1, "a", 1}}, merged({robot(0, 0, false), robot(1, 4, false), robot(2, 2, true), robot(3, 5, false, true)}),
         {4, 1, 0}, {true, false, true}, 0},
        {"a player the room only keeps is not on the board", {{1, "a", 1}, {2, "b", 6, true, true}}, robot(0, 0, true), {1}, {false}, 0},
        {"no robot published: players only", {{1, "a", 0}, {2, "b", 1}}, {}, {1, 0}, {false, false}, 0},
    };
    int checked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardKit kit = makeBoard(c.what);
        const zd::net::Room room = roomOf(c.players, c.room);
        kit.board->initDashboard(room);
        // The sizes are asserted first because the loop below indexes both lists; with a wrong
        // size it could read past an end.
        ASSERT_EQ(kit.board->playerList.size(), c.kills.size());
        auto rows = kit.rows();
        ASSERT_EQ(rows.size(), c.kills.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(kit.board->playerList[i].kills, c.kills[i]) << i;
            EXPECT_EQ(kit.board->playerList[i].isBot, c.robots[i]) << i;
            EXPECT_EQ(rows[i].rank, std::to_string(i + 1));
            EXPECT_EQ(rows[i].kills, std::to_string(c.kills[i]));
            EXPECT_EQ(rows[i].robot, c.robots[i]);
        }
        EXPECT_EQ(kit.board->destroyedCount, c.destroyed);
        // The number of cards stays at kRows however few fighters there are, while rows() above
        // gives as many entries as the case has fighters.
        EXPECT_EQ(kit.board->dashBoardCards.size(), std::size_t(ArenaDashboardUI::kRows)) << "the rows are made once";
        ++checked;
    }
    EXPECT_EQ(checked, int(cases.size()));
}

// Two conditions must hold together: at most one active player is undestroyed, and no robot is
// still fighting. With three players and one destroyed, two are left and the match goes on. With
// nobody left and the robot destroyed too, it is over, so a survivor is not required.
TEST_F(ArenaBoardTest, TheMatchEndsWhenOnePlayerIsLeftAndNoRobotFights) {
    struct Case {
        const char* what;
        std::vector<PlayerDesc> players;
        zd::net::PropertyTable room;
        bool over;
    };
    const std::vector<Case> cases = {
        {"one survivor, robot destroyed", {{1, "a", 1}, {2, "b", 0, true}}, robot(0, 0, true), true},
        {"one survivor, robot alive", {{1, "a", 1}, {2, "b", 0, true}}, robot(0, 0, false), false},
        {"two alive", {{1, "a", 1}, {2, "b", 0}, {3, "c", 0, true}}, robot(0, 0, true), false},
        {"everybody dead, robot alive", {{1, "a", 0, true}, {2, "b", 0, true}}, robot(0, 2, false), false},
        {"everybody dead, robot too", {{1, "a", 0, true}, {2, "b", 0, true}}, robot(0, 1, true), true},
        {"a lone player once the robot is destroyed", {{1, "a", 1}}, robot(0, 0, true), true},
        {"a seat robot still fights", {{1, "a", 1}, {2, "b", 0, true}}, merged({robot(0, 0, true), robot(1, 0, false)}), false},
        {"the seat robot stepped aside", {{1, "a", 1}, {2, "b", 0, true}}, merged({robot(0, 0, true), robot(1, 0, false, true)}), true},
        {"seat robots all destroyed", {{1, "a", 1}}, merged({robot(0, 0, true), robot(1, 0, true), robot(2, 1, true)}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardKit kit = makeBoard(c.what);
        const zd::net::Room room = roomOf(c.players, c.room);
        // This has to come first: it counts the destroyed players, and matchIsOver takes that
        // count as an argument next to the room.
        kit.board->updatePlayerList(room);
        EXPECT_EQ(ArenaDashboardUI::matchIsOver(room, kit.board->destroyedCount), c.over);
    }
}

// Tests of what the result pages show and pay. They compare the balance before and after a page is
// shown, so the money the player starts with does not matter.
class ResultPagesTest : public ArenaBoardTest {
protected:
    // Stands in for the part of the game that reports the player's kills. The number is captured
    // by value because the answer is asked for after this call has returned, and the registration
    // is kept in the fixture so that it outlives the call as well.
    void killsAre(int kills) {
        _kills = FlowLinks::arenaKills().answer([kills] { return kills; });
    }
    int money() { return PlayerModel::instance().money(); }
    zd::Registration _kills;
};

// A lost match pays 1000 for a kill, so 3 kills give 3000. Showing the page again must leave the
// balance alone yet still write the full sum, so the text cannot be taken from what was paid this
// time.
TEST_F(ResultPagesTest, TheLosePagePaysItsKillsOnceHoweverOftenItShows) {
    BoardKit kit = makeBoard("lose");
    killsAre(3);
    const int before = money();
    kit.pages->change<ArenaLosePopup>();
    EXPECT_TRUE(kit.lose->isVisible());
    EXPECT_EQ(money() - before, 3000);
    EXPECT_EQ(kit.lose->killsCountText->text, "3");
    EXPECT_EQ(kit.lose->earnedMoneyTitleText->text, "$ 3000");
    // The death shows it, and the end of the match again.
    kit.pages->change<ArenaLosePopup>();
    EXPECT_EQ(money() - before, 3000);
    EXPECT_EQ(kit.lose->earnedMoneyTitleText->text, "$ 3000");
    EXPECT_TRUE(GameManager::Instance().arenaMatchPaid);
}

// A win is worth 2000 on top of 1000 for a kill: 2000 + 2 × 1000 = 4000. The money and the texts
// are there at once; the content and the page's shade stay hidden until the delay is over.
TEST_F(ResultPagesTest, TheWinPageShowsItsContentAfterFourSecondsAndPaysTheWinnersSum) {
    BoardKit kit = makeBoard("win");
    killsAre(2);
    const int before = money();
    kit.pages->change<ArenaWinPopup>();
    auto* content = &kit.win->transform().getChild(0)->gameObject();
    auto* shade = kit.win->gameObject().getComponent<zd::Image>();
    EXPECT_EQ(money() - before, 4000);
    EXPECT_EQ(kit.win->earnedMoneyTitleText->text, "$ 4000");
    EXPECT_EQ(kit.win->killsCountText->text, "2");
    EXPECT_FALSE(content->activeSelf());
    EXPECT_FALSE(shade->enabled());
    // 3.9 s and then 4.1 s fall on either side of the 4 s mark, which leaves room for whole
    // frames.
    s.runSeconds(3.9);
    EXPECT_FALSE(content->activeSelf());
    s.runSeconds(0.2);
    EXPECT_TRUE(content->activeSelf());
    EXPECT_TRUE(shade->enabled());
}

// Kills of -1 mean that the count could not be read. They must not be multiplied like a real
// count: a loss pays 0 and not -1000, and a win pays its plain 2000.
TEST_F(ResultPagesTest, UnreadableKillsPayOnlyWhatTheResultItselfIsWorth) {
    struct Case {
        bool win;
        int paid;
    };
    for (Case c : {Case{false, 0}, Case{true, 2000}}) {
        SCOPED_TRACE(c.win);
        // Both passes share one game manager, so the mark is cleared here; a payment made in the
        // first pass would otherwise block the second.
        GameManager::Instance().arenaMatchPaid = false;
        BoardKit kit = makeBoard("unreadable");
        killsAre(-1);
        const int before = money();
        if (c.win)
            kit.pages->change<ArenaWinPopup>();
        else
            kit.pages->change<ArenaLosePopup>();
        EXPECT_EQ(money() - before, c.paid);
    }
}

TEST_F(ResultPagesTest, TheCombinedPanelWritesAbsentKillsAsEmptyAndRevealsAfterFourSeconds) {
    struct Case {
        bool win;
        // Without a value the owner gets no kills property at all. That differs from a count of 0,
        // and for this panel it means empty texts and no payment, even for a win.
        std::optional<int> kills;
        const char* header;
        const char* killsText;
        const char* moneyText;
        int paid;
    };
    // The sums follow the same rule as the separate pages, 2000 + 2 × 1000 and 3 × 1000, but this
    // panel writes them without the dollar sign.
    const Case cases[] = {
        {true, 2, "YOU WIN", "2", "4000", 4000},
        {false, 3, "GAME OVER", "3", "3000", 3000},
        {true, std::nullopt, "YOU WIN", "", "", 0},
        {false, std::nullopt, "GAME OVER", "", "", 0},
    };
    int checked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(checked);
        GameManager::Instance().arenaMatchPaid = false;
        auto* o = zd::GameObject::create("ArenaWinLosePopUp");
        auto* panel = o->addComponent<ArenaWinLosePopUp>();
        panel->bg = zd::GameObject::create("bg", o);
        panel->popup = zd::GameObject::create("popup", o);
        panel->header = kitText("header", o);
        panel->earnedMoneyText = kitText("earnedMoneyText", o);
        panel->enemyKilledCount = kitText("enemyKilledCount", o);
        zd::net::Player owner;
        if (c.kills) owner.properties[ArenaKeys::kills] = Value(std::int32_t(*c.kills));
        const int before = money();
        panel->initPopUp(c.win, &owner, true);
        EXPECT_EQ(panel->header->text, c.header);
        EXPECT_EQ(panel->enemyKilledCount->text, c.killsText);
        EXPECT_EQ(panel->earnedMoneyText->text, c.moneyText);
        EXPECT_EQ(money() - before, c.paid);
        EXPECT_FALSE(panel->popup->activeSelf());
        s.runSeconds(4.1);
        EXPECT_TRUE(panel->popup->activeSelf());
        EXPECT_TRUE(panel->bg->activeSelf());
        zd::GameObject::destroy(o);
        // Lets the destruction finish before the next case builds a panel with the same names.
        s.engine.step();
        ++checked;
    }
    EXPECT_EQ(checked, 4);
}

class StartPadTest : public ArenaBoardTest {
protected:
    // The pad is created before the script is added, so it is already the first child when the
    // script looks for it. Without a pad the start position has no children.
    zd::GameObject* startPosition(bool withPad) {
        auto* start = zd::GameObject::create("ArenaStartPosition");
        if (withPad) zd::GameObject::create("Platform", start);
        start->addComponent<ArenaStartPositionScript>();
        return start;
    }
    // Needs a start position made with a pad, since it takes child 0 unchecked.
    static zd::GameObject* pad(zd::GameObject* start) { return &start->transform().getChild(0)->gameObject(); }
};

TEST_F(StartPadTest, ThePadGoesForOneSecondFourSecondsAfterTheLoaderHasGone) {
    auto* loader = zd::GameObject::create("Loader");
    loader->addComponent<Loader>();
    auto* start = startPosition(true);
    // Longer than the whole 4 s wait. The samples below then show that none of this time was
    // counted, because the pad still goes 4 s after the loader was switched off.
    s.runSeconds(6);
    EXPECT_TRUE(pad(start)->activeSelf()) << "nothing counts while the loader is up";
    loader->setActive(false);
    struct Sample {
        double at;
        bool active;
    };
    double now = 0;
    // Times since the loader went. The pairs 3.9/4.1 and 4.9/5.1 enclose the moments the pad goes
    // and returns; 9.0 checks that it is still there later. Each pass runs just the difference
    // from the last sample: 3.9, 0.2, 0.8, 0.2 and 3.9 s.
    for (Sample x : {Sample{3.9, true}, {4.1, false}, {4.9, false}, {5.1, true}, {9.0, true}}) {
        s.runSeconds(x.at - now);
        now = x.at;
        EXPECT_EQ(pad(start)->activeSelf(), x.active) << "T+" << x.at;
    }
    EXPECT_EQ(start->getComponent<ArenaStartPositionScript>()->platform.get(), pad(start)) << "the first child is kept";
}

TEST_F(StartPadTest, WhileAnAdvertShowsTheCountDownHasNotBegun) {
    zd::GameObject::create("Ads")->addComponent<AdsController>();
    s.runSeconds(0.6);
    AdsController::loadAndShowInterstitial("start_arena");
    ASSERT_TRUE(AdsController::isAdGoing());
    auto* start = startPosition(true);
    double shownFor = 0;
    // The limit of 30 s ends the loop if the advert does not close. The pad is checked on every
    // frame, so even a short disappearance fails.
    while (AdsController::isAdGoing() && shownFor < 30) {
        s.engine.step();
        shownFor += 1.0 / 60;
        ASSERT_TRUE(pad(start)->activeSelf()) << "after " << shownFor << " s of advert";
    }
    // A count begun together with the advert would have hidden the pad at 4 s, inside the loop. A
    // shorter advert would prove nothing, hence this check.
    ASSERT_GT(shownFor, 4.5) << "the advert ran long enough to tell";
    s.runSeconds(3.9);
    EXPECT_TRUE(pad(start)->activeSelf());
    s.runSeconds(0.2);
    EXPECT_FALSE(pad(start)->activeSelf());
}

TEST_F(StartPadTest, WithoutPadOrWhenDisabledNothingIsSwitched) {
    auto* bare = startPosition(false);
    auto* script = bare->getComponent<ArenaStartPositionScript>();
    EXPECT_EQ(script->getPlatform(), nullptr);
    s.runSeconds(6);
    EXPECT_TRUE(bare->activeSelf()) << "the start position itself is not the pad";
    EXPECT_EQ(script->platform.get(), nullptr);

    auto* stopped = startPosition(true);
    s.runSeconds(2);
    // Switched off at 2 s, halfway through the wait, so the 4 s mark passes while the script is
    // disabled.
    stopped->getComponent<ArenaStartPositionScript>()->setEnabled(false);
    s.runSeconds(4);
    EXPECT_TRUE(pad(stopped)->activeSelf()) << "a disabled start position leaves its pad alone";
}

} // namespace
} // namespace ZantorGames::test
