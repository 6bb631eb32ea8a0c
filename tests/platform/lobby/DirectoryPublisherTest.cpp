// A room server's directory entry and rooms, as its publisher keeps them.
#include "arena-server/ClientText.h"
#include "arena-server/DirectoryPublisher.h"

#include "platform/directory/MemoryDirectory.h"

#include <gtest/gtest.h>

#include <thread>

namespace zd::server {
namespace {

using namespace std::chrono_literals;

/// Polls the directory until `done` holds for its snapshot, for at most `timeout`.
bool eventually(directory::Directory& dir, const std::function<bool(const directory::Snapshot&)>& done,
                std::chrono::milliseconds timeout = 3s) {
    auto until = std::chrono::steady_clock::now() + timeout;
    do {
        if (auto snap = dir.snapshot(); snap && done(*snap)) return true;
        std::this_thread::sleep_for(10ms);
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

const directory::RoomEntry* roomIn(const directory::Snapshot& snap, const std::string& name) {
    for (const auto& r : snap.rooms)
        if (r.name == name) return &r;
    return nullptr;
}

TEST(DirectoryPublisher, KeepsTheServerAndEachRoomAsItChangesAndWritesThemAgainWhenForgotten) {
    directory::MemoryDirectory dir;
    MemoryMeter meter(1 << 20);
    ServerRoom room("Night Run", "Arena", net::RoomOptions{4, true, true, 4000, 5000}, 1, meter);
    {
        DirectoryPublisher publisher(dir, {"srv", "127.0.0.1:7801", "eu", 100, 0}, 2000, {});
        publisher.start();
        ASSERT_TRUE(eventually(dir, [](const auto& s) { return s.servers.size() == 1; }));

        room.addActor("u1", "one", "t1", 1);
        publisher.roomChanged(room);
        publisher.loadChanged(1);
        ASSERT_TRUE(eventually(dir, [](const auto& s) {
            auto* r = roomIn(s, "Night Run");
            return r && r->players == 1 && r->key == "night run" && r->lobby == "Arena" && r->open;
        }));
        room.open = false;
        room.addActor("u2", "two", "t2", 2);
        publisher.roomChanged(room);
        ASSERT_TRUE(eventually(dir, [](const auto& s) {
            auto* r = roomIn(s, "Night Run");
            return r && r->players == 2 && !r->open;
        }));
        ASSERT_TRUE(eventually(dir, [](const auto& s) { return s.servers.size() == 1 && s.servers[0].load == 1; }))
            << "the load goes out with the next renewal";

        // A directory that lost everything (a flush, an expiry during a stall) gets it all back.
        ASSERT_TRUE(dir.removeServer("srv").ok());
        ASSERT_TRUE(eventually(dir, [](const auto& s) { return s.servers.size() == 1 && roomIn(s, "Night Run"); }));

        publisher.roomRemoved(roomKey(room.name));
        ASSERT_TRUE(eventually(dir, [](const auto& s) { return s.servers.size() == 1 && s.rooms.empty(); }));
    }
    // A clean stop takes the server out at once, without waiting for its expiry.
    auto snap = dir.snapshot();
    ASSERT_TRUE(snap.ok());
    EXPECT_TRUE(snap->servers.empty());
}

} // namespace
} // namespace zd::server
