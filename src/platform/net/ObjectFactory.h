// The game's side of networked object creation: told of every creation and destruction,
// local or remote, so it can build the object from its template and bind the view to it.
#pragma once

#include "platform/net/MessageInfo.h"
#include "platform/net/NetworkView.h"

namespace zd::net {

struct Instantiation {
    std::string path;
    Vec3 position;
    Quat rotation;
    ValueList data;
    MessageInfo info;
};

class ObjectFactory {
public:
    virtual ~ObjectFactory() = default;
    /// A local creation is reported inside Client::instantiate, a remote one from service().
    virtual void onInstantiate(NetworkView& view, const Instantiation& what) = 0;
    /// The view is still valid here; it is detached right after.
    virtual void onDestroy(NetworkView&) {}
};

} // namespace zd::net
