// The arena car's 55-value state update (four wheels), written and read in stream order,
// as the load run's stand-in for the game's vehicle roles.
#pragma once

#include "platform/net/StreamObserver.h"

namespace zd::net::bench {

class CarState : public StreamObserver {
public:
    void onStreamWrite(StreamWriter& out) override;
    void onStreamRead(StreamReader& in, const MessageInfo& info) override;

    int reads = 0;
    bool ok = true;

private:
    float _floats[32] = {};
    std::int32_t _ints[5] = {};
    bool _bools[16] = {};
    Vec3 _position, _velocity;
    Quat _rotation;
    int _tick = 0;
};

} // namespace zd::net::bench
