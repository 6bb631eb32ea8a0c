// The room directory, the same checks against the in-memory store and a real Redis.
#include "RedisProcess.h"

#include "platform/directory/DirectoryEntries.h"
#include "platform/directory/MemoryDirectory.h"
#include "platform/directory/RedisDirectory.h"

#include <gtest/gtest.h>

#include <thread>

namespace zd::directory {
namespace {

using namespace std::chrono_literals;

// The address is derived from the id, so "s1" gets "s1:7777". Entries made from the same arguments
// compare equal, which the tests use to check what comes back.
ServerEntry serverEntry(std::string id, int load = 3) { return {id, id + ":7777", "eu", 400, load}; }

RoomEntry roomEntry(std::string server, std::string key, int players = 1) {
    RoomEntry r;
    r.server = std::move(server);
    r.key = key;
    r.name = "Room " + key;
    r.lobby = "Arena";
    r.players = players;
    r.maxPlayers = 4;
    r.order = 9;
    return r;
}

// Members are destroyed in reverse order, so the directory lets go of its connection before the
// Redis process it talks to ends. `redis` stays null for the in-memory store.
struct Store {
    std::unique_ptr<net::test::RedisProcess> redis;
    std::unique_ptr<Directory> directory;
};

// Leaves `directory` null when Redis does not start; SetUp turns that into a failure with the
// reason.
Store makeStore(bool useRedis) {
    Store s;
    if (!useRedis) {
        s.directory = std::make_unique<MemoryDirectory>();
        return s;
    }
    s.redis = std::make_unique<net::test::RedisProcess>();
    if (s.redis->problem().empty())
        s.directory = std::make_unique<RedisDirectory>(*parseRedisAddress("unix:" + s.redis->socketPath()), "t:");
    return s;
}

class DirectoryStore : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        store = makeStore(GetParam());
        // The message is evaluated just on failure, which can only happen with Redis, so
        // `store.redis` is not null there.
        ASSERT_TRUE(store.directory) << store.redis->problem();
    }
    Directory& dir() { return *store.directory; }
    Store store;
};

// putServer answers true for a server it did not know and false for a renewal. Rooms are keyed
// within their server: putting "b" a second time replaces its entry, so two rooms remain after
// "gone" is removed.
TEST_P(DirectoryStore, ListsServersWithTheirRoomsAndFollowsChanges) {
    auto first = dir().putServer(serverEntry("s1"), 3000);
    ASSERT_TRUE(first.ok());
    EXPECT_TRUE(*first) << "a new server";
    auto renewed = dir().putServer(serverEntry("s1"), 3000);
    ASSERT_TRUE(renewed.ok());
    EXPECT_FALSE(*renewed) << "a renewal";
    ASSERT_TRUE(dir().putServer(serverEntry("s2", 7), 3000).ok());
    ASSERT_TRUE(dir().putRoom(roomEntry("s1", "a"), 3000).ok());
    ASSERT_TRUE(dir().putRoom(roomEntry("s2", "b"), 3000).ok());
    ASSERT_TRUE(dir().putRoom(roomEntry("s2", "b", 3), 3000).ok()); // a change replaces
    ASSERT_TRUE(dir().putRoom(roomEntry("s1", "gone"), 3000).ok());
    ASSERT_TRUE(dir().removeRoom("s1", "gone").ok());
    auto snap = dir().snapshot();
    ASSERT_TRUE(snap.ok()) << snap.error();
    ASSERT_EQ(snap->servers.size(), 2u);
    // Sorted into maps by id and key because the checks do not depend on the order in which a
    // store lists its entries.
    std::map<std::string, ServerEntry> servers;
    for (const auto& s : snap->servers) servers[s.id] = s;
    EXPECT_EQ(servers["s2"], serverEntry("s2", 7));
    ASSERT_EQ(snap->rooms.size(), 2u);
    std::map<std::string, RoomEntry> rooms;
    for (const auto& r : snap->rooms) rooms[r.key] = r;
    EXPECT_EQ(rooms["a"], roomEntry("s1", "a"));
    EXPECT_EQ(rooms["b"], roomEntry("s2", "b", 3));

    // Removing a server must take its rooms along: "b" goes without a removeRoom call, while "a"
    // on s1 stays.
    ASSERT_TRUE(dir().removeServer("s2").ok());
    snap = dir().snapshot();
    ASSERT_TRUE(snap.ok());
    ASSERT_EQ(snap->servers.size(), 1u);
    ASSERT_EQ(snap->rooms.size(), 1u);
    EXPECT_EQ(snap->rooms[0].key, "a");
}

// Both servers get 300 ms to live. "lives" is renewed every 100 ms for five rounds, about 500 ms
// in all, which is well past the end of "dies". Room "y" is put just once, so its survival shows
// that renewing a server also keeps its rooms.
TEST_P(DirectoryStore, AServerNotRenewedExpiresWithItsRoomsAndARenewedOneStays) {
    ASSERT_TRUE(dir().putServer(serverEntry("dies"), 300).ok());
    ASSERT_TRUE(dir().putRoom(roomEntry("dies", "x"), 300).ok());
    ASSERT_TRUE(dir().putServer(serverEntry("lives"), 300).ok());
    ASSERT_TRUE(dir().putRoom(roomEntry("lives", "y"), 300).ok());
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(dir().putServer(serverEntry("lives"), 300).ok());
    }
    auto snap = dir().snapshot();
    ASSERT_TRUE(snap.ok());
    ASSERT_EQ(snap->servers.size(), 1u);
    EXPECT_EQ(snap->servers[0].id, "lives");
    ASSERT_EQ(snap->rooms.size(), 1u);
    EXPECT_EQ(snap->rooms[0].key, "y");
}

INSTANTIATE_TEST_SUITE_P(Stores, DirectoryStore, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Redis" : "Memory"; });

// The same RedisDirectory object is used throughout, so it has to reconnect by itself on the next
// call after the restart. The count of 2 is the first connection and the one after the restart;
// attempts made while Redis was down do not add to it.
TEST(RedisDirectory, ReportsAnAbsentRedisAndPicksUpARestartedOne) {
    net::test::RedisProcess redis;
    ASSERT_TRUE(redis.problem().empty()) << redis.problem();
    RedisDirectory dir(*parseRedisAddress(redis.address()));
    ASSERT_TRUE(dir.putServer(serverEntry("s1"), 3000).ok());
    redis.kill();
    auto down = dir.putServer(serverEntry("s1"), 3000);
    ASSERT_FALSE(down.ok());
    EXPECT_NE(down.error().find("redis"), std::string::npos) << down.error();
    EXPECT_FALSE(dir.snapshot().ok());
    ASSERT_TRUE(redis.restart()) << redis.problem();
    ASSERT_TRUE(dir.putServer(serverEntry("s1"), 3000).ok());
    auto snap = dir.snapshot();
    ASSERT_TRUE(snap.ok()) << snap.error();
    EXPECT_EQ(snap->servers.size(), 1u);
    EXPECT_EQ(dir.connects(), 2u);
}

// Pins the cost of an update by the difference in the command counter: two commands to put a room,
// one to remove it. The earlier putServer keeps connection set-up out of the measured part.
TEST(RedisDirectory, ARoomChangeIsTwoCommandsInOneRoundTrip) {
    net::test::RedisProcess redis;
    ASSERT_TRUE(redis.problem().empty()) << redis.problem();
    RedisDirectory dir(*parseRedisAddress(redis.address()));
    ASSERT_TRUE(dir.putServer(serverEntry("s1"), 3000).ok());
    auto before = dir.commands();
    ASSERT_TRUE(dir.putRoom(roomEntry("s1", "a"), 3000).ok());
    EXPECT_EQ(dir.commands() - before, 2u);
    before = dir.commands();
    ASSERT_TRUE(dir.removeRoom("s1", "a").ok());
    EXPECT_EQ(dir.commands() - before, 1u);
}

// The room's server id is handed to roomFromText beside the text. `open` is set to false so that a
// flag away from the value used elsewhere has to survive the round trip.
TEST(DirectoryEntries, StoredTextReadsBackAndBadTextIsAnError) {
    RoomEntry r = roomEntry("s1", "k");
    r.open = false;
    auto back = roomFromText(toText(r), "s1");
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, r);
    auto s = serverFromText(toText(serverEntry("s9")));
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(*s, serverEntry("s9"));
    // Each text must be refused by both readers: empty, cut off, a list instead of an object, and
    // objects with fields missing or of the wrong type.
    for (const char* bad : {"", "{", "[]", R"({"id":"x"})", R"({"key":1})"}) {
        EXPECT_FALSE(serverFromText(bad).ok()) << bad;
        EXPECT_FALSE(roomFromText(bad, "s").ok()) << bad;
    }
}

// A TCP address needs a host and a port from 1 to 65535 with nothing after it, so "host:70000" and
// "host:12ab" are both refused. The "unix:" prefix needs a path behind it.
TEST(RedisAddress, ReadsHostPortAndSocket) {
    auto tcp = parseRedisAddress("10.1.2.3:6380");
    ASSERT_TRUE(tcp.ok());
    EXPECT_EQ(tcp->host, "10.1.2.3");
    EXPECT_EQ(tcp->port, 6380);
    auto sock = parseRedisAddress("unix:/run/redis.sock");
    ASSERT_TRUE(sock.ok());
    EXPECT_EQ(sock->socketPath, "/run/redis.sock");
    for (const char* bad : {"", "localhost", ":6379", "host:", "host:0", "host:70000", "host:12ab", "unix:"})
        EXPECT_FALSE(parseRedisAddress(bad).ok()) << bad;
}

} // namespace
} // namespace zd::directory
