// A match to its end on the real server: every client's board follows the deaths, the
// last player standing gets the win page once no robot fights, the dead get the lose
// page, and the start pads keep their timeline beside the card's own.
#include "ArenaRoomFixture.h"
#include "BoardKit.h"

#include "arena/ArenaRobots.h"
#include "arena/ArenaStartPositionScript.h"
#include "flow/FlowLinks.h"
#include "flow/Loader.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"

namespace ZantorGames::test {
namespace {

using zd::net::Value;

class ArenaMatchEndTest : public ArenaRoomFixture {
protected:
    /// A client with its own board and pages, in the room with its car.
    std::pair<ArenaClient*, BoardKit> joinWithBoard(const std::string& name) {
        ArenaClient& c = start(name);
        BoardKit kit = makeBoard(name, c.net.get());
        EXPECT_TRUE(pump([&] { return ownCar(c) != nullptr; })) << name << " never got its car";
        return {&c, kit};
    }
    /// The owner's car takes a hit that kills it, struck by `striker`.
    static void kill(LocalVehicle& car, std::int32_t striker) { car.receiveDamage(1000, striker, {}); }
    static int kills(const ArenaClient& c) {
        const auto* me = c.net->localPlayer();
        return me ? ArenaProperties::intOr(me->properties, ArenaKeys::kills, 0) : 0;
    }
    /// The board top down: "a"/"b".. for the players in join order, the robot's name with "*", "/" for a red line.
    std::vector<std::string> names(const BoardKit& k) const {
        std::vector<std::string> out;
        auto rows = k.rows();
        const auto& list = k.board->playerList;
        for (std::size_t i = 0; i < rows.size() && i < list.size(); ++i) {
            std::string n = rows[i].name;
            if (!list[i].isBot)
                for (std::size_t c = 0; c < clients.size(); ++c)
                    if (clients[c]->net->localActorNumber() == list[i].actorNumber) n = std::string(1, char('a' + c));
            out.push_back(n + (rows[i].redLine ? "/" : "") + (rows[i].robot ? "*" : ""));
        }
        return out;
    }
    /// The seat robots the master drives, once both of a two-player room's seats are filled.
    std::vector<LocalVehicle*> seatRobots(const ArenaClient& master) {
        std::vector<LocalVehicle*> out;
        EXPECT_TRUE(pump([&] {
            out.clear();
            for (const auto& [viewId, card] : master.manager->cards())
                if (auto* c = card.get())
                    if (auto* robot = c->getComponent<LocalVehicle>(); robot && robot->isBot && robot->robotSlot > 0)
                        if (robot->carController) out.push_back(robot);
            return out.size() == 2;
        })) << "two players leave two seats to robots";
        return out;
    }
    static int killsSeen(const ArenaClient& viewer, const ArenaClient& player) {
        const auto* p = viewer.net->currentRoom()->player(player.net->localActorNumber());
        return p ? ArenaProperties::intOr(p->properties, ArenaKeys::kills, 0) : -1;
    }
};

TEST_F(ArenaMatchEndTest, BoardsFollowEveryDeathAndTheSurvivorWinsOnceTheRobotIsDown) {
    auto [a, boardA] = joinWithBoard("a");
    auto [b, boardB] = joinWithBoard("b");
    ASSERT_TRUE(a->net->isMasterClient());
    ASSERT_TRUE(pump([&] { return a->manager->localRobot() != nullptr; }));
    const std::string robotName = ArenaRobots::list(*a->net->currentRoom()).at(0).name;
    // a takes the two seat robots out first: their rows go, a has 2 kills.
    for (auto* seat : seatRobots(*a)) kill(*seat, a->net->localActorNumber());
    auto linkKills = FlowLinks::arenaKills().answer([a = a] { return kills(*a); });
    ASSERT_TRUE(pump([&] { return killsSeen(*b, *a) == 2; }));

    // The robot rams b: b keeps its row, last by kills, with the red line, on both boards.
    kill(*ownCar(*b), ArenaRobots::strikerId(0));
    const std::vector<std::string> afterB = {"a", robotName + "*", "b/"};
    ASSERT_TRUE(pump([&] { return names(boardA) == afterB && names(boardB) == afterB; }))
        << "a sees " << ::testing::PrintToString(names(boardA)) << ", b sees " << ::testing::PrintToString(names(boardB));
    for (auto* k : {&boardA, &boardB}) {
        auto rows = k->rows();
        EXPECT_EQ(rows[0].kills, "2");
        EXPECT_EQ(rows[1].kills, "1");
        EXPECT_EQ(rows[2].rank, "3");
    }
    EXPECT_FALSE(boardA.board->matchEnded()) << "the robot still fights";
    EXPECT_TRUE(a->net->currentRoom()->isOpen);
    // b's own death gives b the lose page four seconds on (these clients share one page engine).
    s.runSeconds(4.2);
    EXPECT_TRUE(boardB.lose->isVisible()) << "the dead player has the lose page";
    GameManager::Instance().arenaMatchPaid = false; // b's page paid b's match; a's is its own

    // a destroys the robot: its row goes from every board and the match is over.
    const int before = PlayerModel::instance().money();
    kill(*a->manager->localRobot(), a->net->localActorNumber());
    const std::vector<std::string> end = {"a", "b/"};
    ASSERT_TRUE(pump([&] { return names(boardA) == end && names(boardB) == end; }))
        << "a sees " << ::testing::PrintToString(names(boardA)) << ", b sees " << ::testing::PrintToString(names(boardB));
    // The board may show a count before the death's own update has come: that one ends it.
    ASSERT_TRUE(pump([&] { return boardA.board->matchEnded() && boardB.board->matchEnded(); }));
    // The page waits for the last kill to be counted, since it pays what it reads.
    ASSERT_TRUE(pump([&] { return boardA.win->isVisible(); })) << "the survivor wins";
    EXPECT_EQ(kills(*a), 3);
    EXPECT_FALSE(boardA.lose->isVisible());
    EXPECT_EQ(boardA.win->earnedMoneyTitleText->text, "$ 5000");
    EXPECT_EQ(boardA.win->killsCountText->text, "3");
    EXPECT_EQ(PlayerModel::instance().money() - before, 5000);
    auto* content = &boardA.win->transform().getChild(0)->gameObject();
    EXPECT_FALSE(content->activeSelf());
    s.runSeconds(4.1);
    EXPECT_TRUE(content->activeSelf()) << "the win page's content after four seconds";
    EXPECT_FALSE(boardB.win->isVisible());
    EXPECT_TRUE(pump([&] { return !b->net->currentRoom()->isOpen; })) << "the ended match takes no one else";
}

TEST_F(ArenaMatchEndTest, ADeadPlayerGetsTheLosePageFourSecondsAfterTheDeath) {
    auto [a, boardA] = joinWithBoard("a");
    auto [b, boardB] = joinWithBoard("b");
    b->net->setPlayerProperties(b->net->localActorNumber(), {{ArenaKeys::kills, Value(std::int32_t(3))}});
    ASSERT_TRUE(pump([&] { return killsSeen(*a, *b) == 3; }));
    auto linkKills = FlowLinks::arenaKills().answer([b = b] { return kills(*b); });
    const int before = PlayerModel::instance().money();
    kill(*ownCar(*b), a->net->localActorNumber());
    ASSERT_TRUE(pump([&] { return kills(*a) == 1; })) << "a is credited with the kill";
    EXPECT_FALSE(boardB.lose->isVisible());
    s.runSeconds(3.8);
    EXPECT_FALSE(boardB.lose->isVisible());
    s.runSeconds(0.4);
    EXPECT_TRUE(boardB.lose->isVisible());
    EXPECT_EQ(boardB.lose->earnedMoneyTitleText->text, "$ 3000");
    EXPECT_EQ(PlayerModel::instance().money() - before, 3000);
    EXPECT_FALSE(boardA.board->matchEnded()) << "a still has the robot to beat";
    EXPECT_FALSE(boardA.win->isVisible());
}

TEST_F(ArenaMatchEndTest, SwitchingAwayEndsTheMatchAtOnceAsALoss) {
    auto [a, boardA] = joinWithBoard("a");
    a->net->setPlayerProperties(a->net->localActorNumber(), {{ArenaKeys::kills, Value(std::int32_t(1))}});
    auto linkKills = FlowLinks::arenaKills().answer([a = a] { return kills(*a); });
    const int before = PlayerModel::instance().money();
    a->manager->onApplicationPause(true);
    EXPECT_TRUE(boardA.lose->isVisible());
    EXPECT_EQ(boardA.lose->earnedMoneyTitleText->text, "$ 1000");
    EXPECT_EQ(PlayerModel::instance().money() - before, 1000);
    EXPECT_FALSE(a->net->inRoom());
}

TEST_F(ArenaMatchEndTest, SeatRobotsStillFightingHoldTheEndOfTheMatch) {
    auto [a, boardA] = joinWithBoard("a");
    auto [b, boardB] = joinWithBoard("b");
    ASSERT_TRUE(pump([&] { return a->manager->localRobot() != nullptr; }));
    const auto seats = seatRobots(*a);
    ASSERT_EQ(seats.size(), 2u);
    kill(*ownCar(*b), a->net->localActorNumber());
    kill(*a->manager->localRobot(), a->net->localActorNumber());
    // Left on b's board: a first by kills, b crossed out, the two seat robots tagged.
    ASSERT_TRUE(pump([&] {
        auto n = names(boardB);
        if (n.size() != 4 || n[0] != "a") return false;
        int robots = 0, dead = 0;
        for (const auto& row : n) {
            robots += row.back() == '*';
            dead += row == "b/";
        }
        return robots == 2 && dead == 1;
    })) << ::testing::PrintToString(names(boardB));
    EXPECT_FALSE(boardA.board->matchEnded()) << "the seat robots still fight";

    kill(*seats[0], a->net->localActorNumber());
    ASSERT_TRUE(pump([&] { return names(boardA).size() == 3; })) << ::testing::PrintToString(names(boardA));
    EXPECT_FALSE(boardA.board->matchEnded()) << "one seat robot still fights";
    EXPECT_FALSE(boardA.win->isVisible());

    kill(*seats[1], a->net->localActorNumber());
    ASSERT_TRUE(pump([&] {
        return boardA.board->matchEnded() && boardB.board->matchEnded() && kills(*a) == 4 && boardA.win->isVisible();
    }))
        << "ended " << boardA.board->matchEnded() << boardB.board->matchEnded() << ", a's kills " << kills(*a) << ", "
        << ::testing::PrintToString(names(boardA));
    EXPECT_TRUE(boardA.win->isVisible());
    EXPECT_EQ(names(boardA), (std::vector<std::string>{"a", "b/"}));
    EXPECT_EQ(kills(*a), 4);
}

TEST_F(ArenaMatchEndTest, TheClaimedPadGoesWithTheCardAtThreeSecondsAndTheOthersAtFour) {
    for (int i = 0; i < 4; ++i)
        zd::GameObject::find("ArenaStartPosition_" + std::to_string(i))->addComponent<ArenaStartPositionScript>();
    auto* loader = zd::GameObject::create("Loader");
    loader->addComponent<Loader>();
    ArenaClient& a = join("a");
    const int mine = a.manager->startPosIndex;
    auto* claimed = zd::GameObject::find("ArenaStartPosition_" + std::to_string(mine))
                        ->getComponent<ArenaStartPositionScript>()->getPlatform();
    auto* other = zd::GameObject::find("ArenaStartPosition_" + std::to_string((mine + 1) % 4))
                      ->getComponent<ArenaStartPositionScript>()->getPlatform();
    ASSERT_TRUE(claimed && other);
    auto* controller = ownCar(a)->carController.get();
    ASSERT_NE(controller, nullptr);
    loader->setActive(false); // T
    struct Sample {
        double at;
        bool claimedPad, otherPad, controls;
    };
    const Sample samples[] = {{2.9, true, true, false}, {3.1, false, true, false}, {3.9, false, true, false},
                              {4.1, false, false, true}, {4.9, false, false, true}, {5.1, false, true, true}};
    double now = 0;
    for (const Sample& x : samples) {
        s.runSeconds(x.at - now);
        now = x.at;
        EXPECT_EQ(claimed->activeSelf(), x.claimedPad) << "T+" << x.at;
        EXPECT_EQ(other->activeSelf(), x.otherPad) << "T+" << x.at;
        EXPECT_EQ(controller->canControl, x.controls) << "T+" << x.at;
    }
    // The claimed pad waits for the car standing on it to drive off.
    s.runSeconds(2);
    EXPECT_FALSE(claimed->activeSelf());
    auto* body = controller->rigidbody();
    ASSERT_NE(body, nullptr);
    body->setPose(claimed->transform().position() + zd::vec3(0, 0.5f, 9), zd::kIdentity);
    s.runSeconds(0.2);
    EXPECT_TRUE(claimed->activeSelf());
}

} // namespace
} // namespace ZantorGames::test
