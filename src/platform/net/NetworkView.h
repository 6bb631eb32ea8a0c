// A networked object's identity: view id, owner, who controls it, the calls it answers
// and the components whose state it streams. Independent of scene objects: the game
// binds a view to its object when the object factory is told of the creation.
#pragma once

#include "platform/net/MessageInfo.h"
#include "platform/net/Protocol.h"
#include "platform/net/StreamObserver.h"
#include "platform/net/Value.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zd::net {

class Client;
struct Player;

/// Receives the call's arguments, then the message information as the last argument.
using CallHandler = std::function<void(const ValueList& args, const MessageInfo& info)>;

class NetworkView {
public:
    NetworkView(Client& client, std::int32_t viewId, std::int32_t ownerActor, std::string path);

    std::int32_t viewId() const { return _viewId; }
    /// 0 for a room-owned object.
    std::int32_t ownerActorNumber() const { return _ownerActor; }
    bool isRoomObject() const { return _ownerActor == 0; }
    /// nullptr for a room-owned object, or once the owner is gone from the room.
    const Player* owner() const;
    /// The owner, or the master client for a room-owned object.
    std::int32_t controllerActorNumber() const;
    /// True when this client controls the view (writes its stream, may destroy it).
    bool isMine() const;
    const std::string& templatePath() const { return _path; }
    /// False once the object is destroyed or the room left; a kept handle then does nothing.
    bool isValid() const { return _client != nullptr; }

    void addObserved(StreamObserver* component);
    void removeObserved(StreamObserver* component);
    void clearObserved() { _observed.clear(); }
    const std::vector<StreamObserver*>& observed() const { return _observed; }

    /// Registers the receiver of calls named `method` on this view (replacing an earlier one).
    void onCall(std::string method, CallHandler handler);
    /// Calls `method` on this view on the target clients; with All the local handler runs
    /// first, before this returns. False when not in a room or the view is gone.
    bool call(std::string_view method, CallTarget target, ValueList args = {});

    /// Runs the local handler; false when none is registered.
    bool invokeLocal(std::string_view method, const ValueList& args, const MessageInfo& info) const;
    void detach() { _client = nullptr; }

private:
    Client* _client;
    std::int32_t _viewId;
    std::int32_t _ownerActor;
    std::string _path;
    std::vector<StreamObserver*> _observed;
    std::map<std::string, CallHandler, std::less<>> _calls;
};

} // namespace zd::net
