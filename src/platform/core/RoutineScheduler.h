// Runs started routines: resumes each when its wait is over, in start order,
// and stops all routines of a component when its object goes inactive or is destroyed.
#pragma once

#include "platform/core/Routine.h"

#include <memory>
#include <vector>

namespace zd {

class Component;

class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle start(Component* owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Component* owner);
    /// Resumes every routine whose wait (other than fixed-step waits) is over.
    void runFrame(double gameTime, double realTime, int64_t frame);
    /// Resumes routines waiting for the next fixed step.
    void runFixedStep(int64_t fixedStep);
    size_t activeCount() const;
    void clear();

    /// Current frame and step counters, read by the awaiters when a routine suspends.
    static int64_t currentFrame;
    static int64_t currentFixedStep;
    static double currentGameTime;
    static double currentRealTime;

private:
    struct Entry {
        uint64_t id = 0;
        Component* owner = nullptr;
        Routine::Handle root;
        Routine::Handle current; ///< innermost running routine of the chain
        bool dead = false;
        bool executing = false;
    };
    bool ready(const RoutineWait& w, double gameTime, double realTime, int64_t frame) const;
    /// Resumes the entry's innermost routine; unwinds finished children into their parents.
    void resume(Entry& e);
    /// Marks a running entry finished or stopped (once).
    void kill(Entry& e);
    void destroyChain(Entry& e);
    void compact();

    Entry* find(uint64_t id);
    std::vector<std::unique_ptr<Entry>> _entries;
    uint64_t _nextId = 1;
    int _depth = 0;
    bool _needsCompact = false;
};

} // namespace zd
