// A component whose state a network view carries: the controlling client writes it,
// every other client reads it back in the same order.
#pragma once

#include "platform/net/MessageInfo.h"
#include "platform/net/StreamReader.h"
#include "platform/net/StreamWriter.h"

namespace zd::net {

class StreamObserver {
public:
    virtual ~StreamObserver() = default;
    /// On the controlling client, at the client's send rate.
    virtual void onStreamWrite(StreamWriter& out) = 0;
    /// On the others, for each update that arrives; values in the order they were written.
    virtual void onStreamRead(StreamReader& in, const MessageInfo& info) = 0;
};

} // namespace zd::net
