// The reference: the same cars as plain Bullet ray-cast vehicles on the same terrain,
// each with a minimal driver (steer to a wander point, three feeler rays at 10 Hz).
#pragma once

#include <memory>
#include <vector>

namespace zd::bench {

class BareVehicles {
public:
    explicit BareVehicles(int cars);
    ~BareVehicles();
    void step();
    double meanSpeedKmh() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace zd::bench
