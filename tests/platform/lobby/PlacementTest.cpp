// The lobby's choice of a server and a room from a directory snapshot.
#include "arena-lobby/Placement.h"

#include <gtest/gtest.h>

#include <map>

namespace zd::lobby {
namespace {

using directory::RoomEntry;
using directory::ServerEntry;
using directory::Snapshot;

// With the default capacity of 100 a load reads as a percentage. The id is used twice, also to
// build the address, so it is copied while the region can be moved.
ServerEntry server(std::string id, std::string region, int load, int capacity = 100) {
    return {id, id + ".example:7777", std::move(region), capacity, load};
}

// Key and name are the same text here, with no change of case, and every room starts in the lobby
// "Arena". A lower order means an older room. The defaults describe a room that can be joined as
// long as players is between 1 and 3.
RoomEntry room(std::string server, std::string name, int players, int max = 4, bool open = true,
               bool visible = true, std::uint64_t order = 1) {
    RoomEntry r;
    r.server = std::move(server);
    r.key = name;
    r.name = name;
    r.lobby = "Arena";
    r.players = players;
    r.maxPlayers = max;
    r.open = open;
    r.visible = visible;
    r.order = order;
    return r;
}

// The choice narrows in steps. Servers of the asked region that have capacity left come first, and
// other regions count only when there are none. Among those servers the lighter one is preferred,
// provided it has a suitable room, and on one server the older room wins. A region whose servers
// have capacity but no room gives no result, rather than a room from elsewhere.
TEST(Placement, RandomJoinPicksARoomWithAPlaceOnTheLeastLoadedServerOfTheRegion) {
    const struct {
        const char* what;
        Snapshot snap;
        std::string region;
        const char* expected; ///< room name, or "" for none
    } cases[] = {
        {"least loaded server",
         {{server("a", "eu", 50), server("b", "eu", 10)}, {room("a", "ra", 1), room("b", "rb", 1)}},
         "eu", "rb"},
        {"own region before a lighter one elsewhere",
         {{server("a", "eu", 50), server("b", "us", 10)}, {room("a", "ra", 1), room("b", "rb", 1)}},
         "eu", "ra"},
        {"never a room of another region while the own has a server with room",
         {{server("a", "eu", 5), server("b", "us", 10)}, {room("b", "rb", 1)}},
         "eu", ""},
        {"another region when the own has no server",
         {{server("b", "us", 10)}, {room("b", "rb", 1)}},
         "eu", "rb"},
        {"another region when the own servers are full",
         {{server("a", "eu", 100), server("b", "us", 10)}, {room("a", "ra", 1), room("b", "rb", 1)}},
         "eu", "rb"},
        {"no region preference: load alone",
         {{server("a", "eu", 50), server("b", "us", 10)}, {room("a", "ra", 1), room("b", "rb", 1)}},
         "", "rb"},
        {"full room skipped",
         {{server("a", "eu", 1), server("b", "eu", 50)}, {room("a", "ra", 4), room("b", "rb", 3)}},
         "eu", "rb"},
        {"closed room skipped",
         {{server("a", "eu", 1), server("b", "eu", 50)}, {room("a", "ra", 1, 4, false), room("b", "rb", 1)}},
         "eu", "rb"},
        {"hidden room skipped",
         {{server("a", "eu", 1), server("b", "eu", 50)}, {room("a", "ra", 1, 4, true, false), room("b", "rb", 1)}},
         "eu", "rb"},
        {"empty room skipped (kept for its time to live only)",
         {{server("a", "eu", 1)}, {room("a", "ra", 0)}},
         "eu", ""},
        {"room of a server no longer listed skipped",
         {{server("b", "eu", 50)}, {room("a", "ra", 1), room("b", "rb", 1)}},
         "eu", "rb"},
        {"oldest room first on one server",
         {{server("a", "eu", 9)}, {room("a", "new", 1, 4, true, true, 7), room("a", "old", 2, 4, true, true, 3)}},
         "eu", "old"},
        {"nothing at all", {{server("a", "eu", 1)}, {}}, "eu", ""},
    };
    for (const auto& c : cases) {
        // A new Placement for each case, because one remembers the players it has sent. Snapshot
        // and question share time 0.
        Placement p;
        p.update(c.snap, 0);
        auto pick = p.joinRandom("Arena", c.region, 0);
        // An empty name in the table means that no room may be found. The case ends here, before
        // the lines that read the result.
        if (std::string(c.expected).empty()) {
            EXPECT_FALSE(pick.has_value()) << c.what;
            continue;
        }
        ASSERT_TRUE(pick.has_value()) << c.what;
        EXPECT_EQ(pick->room, c.expected) << c.what;
    }
}

// The same room is asked for twice, and only the lobby name differs. The second answer shows that
// nothing else about the room or its server caused the first refusal.
TEST(Placement, RandomJoinStaysInItsLobby) {
    Placement p;
    RoomEntry other = room("a", "ra", 1);
    other.lobby = "Training";
    p.update({{server("a", "eu", 1)}, {other}}, 0);
    EXPECT_FALSE(p.joinRandom("Arena", "eu", 0));
    EXPECT_TRUE(p.joinRandom("Training", "eu", 0));
}

// Servers are compared by load divided by capacity, not by number of players: 30 of 1000 is 3
// percent and beats 20 of 100, which is 20 percent. A server at 100 of 100 is out, while one at 90
// of 100 can still take a room. A region that no server has is treated as no preference.
TEST(Placement, CreatePicksTheLeastLoadedServerWithRoomToSpare) {
    const struct {
        const char* what;
        std::vector<ServerEntry> servers;
        std::string region;
        const char* expected;
    } cases[] = {
        {"least loaded in region", {server("a", "eu", 30), server("b", "eu", 20), server("c", "us", 0)}, "eu", "b"},
        {"unknown region: any", {server("a", "eu", 30), server("c", "us", 10)}, "mars", "c"},
        {"by share of capacity", {server("a", "eu", 30, 1000), server("b", "eu", 20, 100)}, "eu", "a"},
        {"full region falls back to another", {server("a", "eu", 100), server("c", "us", 90)}, "eu", "c"},
        {"every server full", {server("a", "eu", 100), server("c", "us", 100)}, "eu", ""},
        {"no server", {}, "eu", ""},
    };
    for (const auto& c : cases) {
        Placement p;
        p.update({c.servers, {}}, 0);
        auto pick = p.create(c.region, 0);
        if (std::string(c.expected).empty()) {
            EXPECT_FALSE(pick.has_value()) << c.what;
            continue;
        }
        ASSERT_TRUE(pick.has_value()) << c.what;
        EXPECT_EQ(pick->server->id, c.expected) << c.what;
    }
}

// No new snapshot arrives during the loop, so the servers' reported loads stay at 0. Only what
// sent() adds to them moves the choice on, which gives 90 / 3 = 30 rooms for each server.
TEST(Placement, ABurstBetweenSnapshotsSpreadsOverTheServers) {
    Placement p;
    p.update({{server("a", "eu", 0), server("b", "eu", 0), server("c", "eu", 0)}, {}}, 0);
    std::map<std::string, int> sent;
    for (int i = 0; i < 90; ++i) {
        auto pick = p.create("eu", 10);
        ASSERT_TRUE(pick);
        ++sent[pick->server->id];
        // The arguments are the server, the room's key, its name, whether the room is being
        // created, and the time. Without this call each create would see three equal servers
        // again.
        p.sent(pick->server->id, "r" + std::to_string(i), "r" + std::to_string(i), true, 10);
    }
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& [id, n] : sent) EXPECT_EQ(n, 30) << id;
    // Once the servers' own counts are due, the lobby stops counting them twice.
    p.update({{server("a", "eu", 30), server("b", "eu", 30), server("c", "eu", 0)}, {}}, Placement::kPendingMs + 20);
    EXPECT_EQ(p.create("eu", Placement::kPendingMs + 20)->server->id, "c");
}

// The snapshot has 1 player in a room for 4. Each sent() with false for the created flag reserves
// one more place, so after three joins 1 + 3 = 4 and the fourth request finds no room, although
// the snapshot still says 1.
TEST(Placement, PlayersSentToARoomFillItBeforeItsServerSaysSo) {
    Placement p;
    p.update({{server("a", "eu", 1)}, {room("a", "ra", 1)}}, 0);
    for (int i = 0; i < 3; ++i) {
        auto pick = p.joinRandom("Arena", "eu", 5);
        ASSERT_TRUE(pick) << i;
        p.sent("a", "ra", "ra", false, 5);
    }
    EXPECT_FALSE(p.joinRandom("Arena", "eu", 5)) << "four of four places are taken or on their way";
}

// A lookup covers the snapshot's rooms and those announced through sent() as being created. The
// second kind lasts only as long as kPendingMs, because until a server lists the room the lobby
// has nothing but its own note of it.
TEST(Placement, FindsARoomByKeyAndANewRoomBeforeItsServerListsIt) {
    Placement p;
    p.update({{server("a", "eu", 1), server("b", "eu", 1)}, {room("b", "night", 2)}}, 0);
    auto found = p.find("night", 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->server->id, "b");
    EXPECT_FALSE(p.find("day", 0));
    p.sent("a", "day", "Day", true, 0);
    // Asked by key, answered with the display name: "day" finds "Day". At time 10 the create noted
    // at time 0 still counts, while at kPendingMs + 1 it has run out and the same lookup finds
    // nothing.
    found = p.find("day", 10);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->server->id, "a");
    EXPECT_EQ(found->room, "Day");
    // A create that never arrived is forgotten.
    EXPECT_FALSE(p.find("day", Placement::kPendingMs + 1));
}

} // namespace
} // namespace zd::lobby
