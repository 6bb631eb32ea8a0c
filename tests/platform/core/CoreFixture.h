// Shared set-up for the engine core tests: a fresh engine on the simulated clock
// (60 frames per second) and a probe component that writes its lifecycle to a journal.
#pragma once

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zd::test {

using Journal = std::vector<std::string>;

/// Records "<label>.<callback>" for each lifecycle call; per-frame calls only when asked.
class Probe : public Component {
public:
    Probe(Journal& journal, std::string label, bool frames = true)
        : _journal(journal), _label(std::move(label)), _frames(frames) {}

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { frame("update"); }
    void fixedUpdate() override { frame("fixedUpdate"); }
    void lateUpdate() override { frame("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* what) { _journal.push_back(_label + "." + what); }
    void frame(const char* what) {
        if (_frames) note(what);
    }
    Journal& _journal;
    std::string _label;
    bool _frames;
};

/// Counts live coroutine frames: a routine holds one as a local, so a stopped
/// routine whose frame was not freed shows up as a leak.
struct FrameGuard {
    static inline int live = 0;
    FrameGuard() { ++live; }
    ~FrameGuard() { --live; }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
};

/// A component with no behaviour of its own, to host routines and timed calls.
class Host : public Component {};

class CoreTest : public ::testing::Test {
protected:
    Journal journal; // outlives the engine, whose shutdown still reports onDestroy
    Engine engine;

    SimulatedClock& clock() { return static_cast<SimulatedClock&>(engine.clock()); }
    /// Runs whole frames covering `seconds` of real time at the simulated 60 fps.
    void runSeconds(double seconds) { engine.runFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

} // namespace zd::test
