// What an arena match pays, read from the store once the garage is reached: a result
// page pays and leaving after it pays nothing more; leaving without one pays the kills.
#include "BoardKit.h"
#include "flow/FlowFixture.h"

#include "platform/store/Prefs.h"

namespace ZantorGames::test {
namespace {

enum class Way { LosePage, WinPage, PausePanel };

struct Exit {
    const char* name;
    Way way;
    int kills;
    int paid;
};

class ArenaPayTest : public FlowFixture, public ::testing::WithParamInterface<Exit> {};

TEST_P(ArenaPayTest, TheMatchIsPaidOnceByTheTimeTheGarageIsReached) {
    const Exit& e = GetParam();
    startIn("Game");
    auto& gm = GameManager::Instance();
    gm.gameType = Enums::GameType::Arena;
    auto kills = FlowLinks::arenaKills().answer([k = e.kills] { return k; });
    int left = 0;
    auto leave = FlowLinks::leaveArena().answer([&] { ++left; });
    const int before = PlayerModel::instance().money();
    BoardKit kit = makeBoard("pay");
    switch (e.way) {
    case Way::LosePage:
        // The death shows the page, the end of the match shows it again.
        kit.pages->change<ArenaLosePopup>();
        kit.pages->change<ArenaLosePopup>();
        kit.lose->backToGarage();
        break;
    case Way::WinPage:
        kit.pages->change<ArenaWinPopup>();
        kit.win->backToGarage();
        break;
    case Way::PausePanel: gm.backToGarage(true); break;
    }
    secondsUntilScene("Garage");
    // Nothing paid leaves the stored sum as it was (or unwritten).
    EXPECT_EQ(zd::prefs().getInt("money", before) - before, e.paid);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(gm.arenaMatchPaid) << "the next match pays again";
}

INSTANTIATE_TEST_SUITE_P(Exits, ArenaPayTest,
                         ::testing::Values(Exit{"LosePageThreeKills", Way::LosePage, 3, 3000},
                                           Exit{"WinPageTwoKills", Way::WinPage, 2, 4000},
                                           Exit{"WinPageNoKills", Way::WinPage, 0, 2000},
                                           Exit{"PausePanelThreeKills", Way::PausePanel, 3, 3000},
                                           Exit{"PausePanelUnreadableKills", Way::PausePanel, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ZantorGames::test
