/*
 * Implements ownership of coroutine frames and the waits that routines suspend on. A Routine owns
 * its frame until release hands it over. Each wait helper builds a RoutineWait, and on co_await it
 * is stored in the coroutine's promise, where RoutineScheduler reads it to decide when to resume.
 */
#include "platform/core/Routine.h"

#include "platform/core/AsyncOperation.h"
#include "platform/core/RoutineScheduler.h"

namespace zd {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_h) _h.destroy();
        _h = o._h;
        o._h = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    // Frees a routine that was never started or awaited; after release the handle is null and
    // nothing happens.
    if (_h) _h.destroy();
}

void Routine::await_suspend(Handle awaiting) {
    // The scheduler sees the Child wait and runs the child at once, then owns its frame.
    Handle child = release();
    // The parent link lets the scheduler return to the awaiting routine when the child ends, and
    // the child link lets it free the whole chain if the routine is stopped.
    child.promise().parent = awaiting;
    child.promise().entry = awaiting.promise().entry;
    awaiting.promise().child = child;
    awaiting.promise().wait = RoutineWait{WaitKind::Child, 0, 0, {}};
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineWait& w = h.promise().wait;
    w = std::move(wait);
    // Turns a relative wait into an absolute one: seconds(2) begun at game time 10 waits until 12.
    // The other kinds record the current count, so they cannot end in the frame or fixed step in
    // which they began.
    switch (w.kind) {
    case WaitKind::NextFixedStep: w.frame = RoutineScheduler::currentFixedStep; break;
    case WaitKind::GameSeconds: w.until += RoutineScheduler::currentGameTime; break;
    case WaitKind::RealSeconds: w.until += RoutineScheduler::currentRealTime; break;
    default: w.frame = RoutineScheduler::currentFrame; break;
    }
}

WaitAwaiter nextFrame() { return {RoutineWait{WaitKind::NextFrame, 0, 0, {}}}; }
WaitAwaiter nextFixedStep() { return {RoutineWait{WaitKind::NextFixedStep, 0, 0, {}}}; }
WaitAwaiter seconds(float s) { return {RoutineWait{WaitKind::GameSeconds, s, 0, {}}}; }
WaitAwaiter realSeconds(float s) { return {RoutineWait{WaitKind::RealSeconds, s, 0, {}}}; }
WaitAwaiter until(std::function<bool()> pred) { return {RoutineWait{WaitKind::Until, 0, 0, std::move(pred)}}; }
WaitAwaiter whileTrue(std::function<bool()> pred) {
    return {RoutineWait{WaitKind::While, 0, 0, std::move(pred)}};
}
WaitAwaiter done(const AsyncOperation& op) {
    // Captures the operation by reference, so it must outlive the wait.
    return until([&op] { return op.isDone(); });
}

} // namespace zd
