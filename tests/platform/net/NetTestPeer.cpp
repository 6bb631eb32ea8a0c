// A client in its own process: joins the named room and services it until killed.
// Usage: net_test_peer PORT ROOM
#include "platform/net/Client.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

class Announcer : public zd::net::ClientListener {
public:
    zd::net::Client* client = nullptr;
    std::string room;
    void onConnectedToMaster() override { client->joinRoom(room); }
    void onJoinedRoom() override {
        std::printf("joined actor %d\n", client->localActorNumber());
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    zd::net::Client client;
    client.settings().port = static_cast<std::uint16_t>(std::stoi(argv[1]));
    client.settings().nickname = "peer";
    Announcer announcer;
    announcer.client = &client;
    announcer.room = argv[2];
    client.addListener(&announcer);
    if (!client.connectUsingSettings()) return 1;
    for (;;) {
        client.service();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
