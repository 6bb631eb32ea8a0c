// One arena client of a load run: streams what it controls (a car state each), reads the
// rest, and times the calls it gets (a call carries its send time as its third argument).
#pragma once

#include "CarState.h"
#include "LoadRun.h"

#include "platform/net/Client.h"

#include <functional>
#include <memory>
#include <vector>

namespace zd::net::bench {

class LoadClient : public ClientListener, public ObjectFactory {
public:
    LoadClient(std::uint16_t port, int sendRate, std::atomic<Phase>& phase, std::vector<std::int32_t>& latencies);

    void onInstantiate(NetworkView& view, const Instantiation&) override;
    /// Sends the timed call to the others in the room.
    void sendTimedCall();

    Client client;
    bool master = false;
    std::shared_ptr<NetworkView> card;
    std::chrono::steady_clock::time_point nextCall;

private:
    std::atomic<Phase>& _phase;
    std::vector<std::int32_t>& _latencies;
    std::vector<std::unique_ptr<CarState>> _states;
};

using LoadClients = std::vector<std::unique_ptr<LoadClient>>;

/// Services every client until `done` holds for all of them; false after 30 s.
bool serviceUntil(LoadClients& clients, const std::function<bool(LoadClient&)>& done);

/// Connects the clients four to a room ("<prefix><n>"), the first of each four creating it;
/// each master makes the robot and every client its card. False when they did not all get in.
bool seatInRooms(LoadClients& clients, const std::string& prefix, int firstRoom);

} // namespace zd::net::bench
