// Routines: C++20 coroutines that wait across frames, the way gameplay scripts do.
// A member function returns Routine and uses co_await on one of the waits below;
// Component::startRoutine runs it. `co_await otherRoutine()` runs a nested routine to its end.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace zd {

class AsyncOperation;

enum class WaitKind : uint8_t { None, NextFrame, NextFixedStep, GameSeconds, RealSeconds, Until, While, Child };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;      ///< target time for the timed waits
    int64_t frame = 0;     ///< frame or fixed-step count at which the wait began
    std::function<bool()> pred;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> parent;
        std::coroutine_handle<promise_type> child;
        uint64_t entry = 0; ///< scheduler entry that runs this chain

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle release() {
        Handle h = _h;
        _h = nullptr;
        return h;
    }
    bool valid() const { return static_cast<bool>(_h); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    void await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    Handle _h;
};

/// Identifies a started routine; stopping a finished one does nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

WaitAwaiter nextFrame();
WaitAwaiter nextFixedStep();
/// Seconds of game time: frozen while the time scale is 0.
WaitAwaiter seconds(float s);
/// Seconds of real time: runs through a pause.
WaitAwaiter realSeconds(float s);
WaitAwaiter until(std::function<bool()> pred);
WaitAwaiter whileTrue(std::function<bool()> pred);
/// Waits until an asynchronous operation (a scene load) is done.
WaitAwaiter done(const AsyncOperation& op);

} // namespace zd
