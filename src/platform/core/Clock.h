// Where real time comes from: the wall clock in a windowed run, or a simulated
// clock that advances a fixed amount per frame so tests and headless runs are exact.
#pragma once

#include <chrono>

namespace zd {

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since the clock was made.
    virtual double now() = 0;
    /// Called once per frame before now() is read; simulated clocks advance here.
    virtual void tick() {}
};

class RealClock final : public Clock {
public:
    double now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

class SimulatedClock final : public Clock {
public:
    explicit SimulatedClock(double frameSeconds = 1.0 / 60.0) : _frame(frameSeconds) {}
    double now() override { return _now; }
    void tick() override { _now += _frame; }
    void advance(double seconds) { _now += seconds; }
    void setFrameSeconds(double s) { _frame = s; }
    double frameSeconds() const { return _frame; }

private:
    double _frame;
    double _now = 0;
};

} // namespace zd
