/*
 * Runs coroutines in entries, each holding a chain of nested routines of which only the innermost,
 * current, is resumed. start runs a routine at once up to its first wait; after that runFrame and
 * runFixedStep resume it when its wait is over. Stopping marks an entry dead, and compact removes
 * dead entries only when no pass or resume is under way, so indices and references in use stay
 * valid.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"

#include <algorithm>

namespace zd {

int64_t RoutineScheduler::currentFrame = 0;
int64_t RoutineScheduler::currentFixedStep = 0;
double RoutineScheduler::currentGameTime = 0;
double RoutineScheduler::currentRealTime = 0;

RoutineScheduler::~RoutineScheduler() { clear(); }

// Destroys the frames without looking at executing, so it must not be called from inside a running
// routine.
void RoutineScheduler::clear() {
    for (auto& e : _entries) destroyChain(*e);
    _entries.clear();
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto e = std::make_unique<Entry>();
    e->id = _nextId++;
    e->owner = owner;
    e->root = e->current = routine.release();
    if (owner) ++owner->_routineCount;
    e->root.promise().entry = e->id;
    Entry* raw = e.get();
    _entries.push_back(std::move(e));
    RoutineHandle handle{raw->id};
    // The entry lives behind a unique_ptr, so this reference survives even if the routine starts
    // others and the vector grows. The routine may already be finished on return; its handle then
    // simply matches nothing alive.
    resume(*raw);
    return handle;
}

RoutineScheduler::Entry* RoutineScheduler::find(uint64_t id) {
    for (auto& e : _entries)
        if (e->id == id) return e.get();
    return nullptr;
}

// Must run once per entry, or the owner's routine count drops too far; callers check dead first.
void RoutineScheduler::kill(Entry& e) {
    e.dead = true;
    _needsCompact = true;
    if (e.owner) --e.owner->_routineCount;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    Entry* e = find(handle.id);
    if (!e || e->dead) return;
    kill(*e);
    // A routine may stop itself, and a running coroutine's frame must not be destroyed. In that
    // case resume frees the chain once control is back.
    if (!e->executing) destroyChain(*e);
}

void RoutineScheduler::stopAll(const Component* owner) {
    // Deactivating a tree calls this for every component; most have no routine.
    if (owner && owner->_routineCount == 0) return;
    for (auto& e : _entries) {
        if (e->owner != owner || e->dead) continue;
        kill(*e);
        if (!e->executing) destroyChain(*e);
    }
}

// Walking down the child links matters when a routine stops itself and then awaits a child: the
// child is linked, but current still points at the parent.
void RoutineScheduler::destroyChain(Entry& e) {
    // Destroy from the innermost routine outwards; each frame owns nothing of the others.
    Routine::Handle h = e.current;
    while (h && h.promise().child) h = h.promise().child;
    while (h) {
        Routine::Handle parent = h.promise().parent;
        h.destroy();
        h = parent;
    }
    e.current = e.root = nullptr;
}

bool RoutineScheduler::ready(const RoutineWait& w, double gameTime, double realTime, int64_t frame) const {
    switch (w.kind) {
    case WaitKind::None: return true;
    case WaitKind::NextFrame: return frame > w.frame;
    // Left to runFixedStep, so a frame pass does not end this wait.
    case WaitKind::NextFixedStep: return false;
    case WaitKind::GameSeconds: return gameTime >= w.until;
    case WaitKind::RealSeconds: return realTime >= w.until;
    // The frame test comes first, so the predicate is not called in the frame where the wait
    // began.
    case WaitKind::Until: return frame > w.frame && w.pred();
    case WaitKind::While: return frame > w.frame && !w.pred();
    case WaitKind::Child: return false;
    }
    return false;
}

// Runs an entry until it reaches a real wait, finishes or is stopped. Entering a child and
// returning to a parent both happen inside this loop, so nesting costs no extra frame.
void RoutineScheduler::resume(Entry& e) {
    ++_depth;
    e.executing = true;
    while (!e.dead && e.current) {
        Routine::Handle h = e.current;
        // Clears the wait that just ended; a parent coming back from its child still holds Child
        // here.
        h.promise().wait.kind = WaitKind::None;
        h.resume();
        if (e.dead) break;
        if (h.done()) {
            // Read before destroy, because the promise lives inside the frame.
            Routine::Handle parent = h.promise().parent;
            h.destroy();
            e.current = parent;
            if (!parent) {
                e.root = nullptr;
                kill(e);
                break;
            }
            // The child's frame is gone, so destroyChain must not find it through this link.
            parent.promise().child = nullptr;
            continue;
        }
        if (h.promise().wait.kind == WaitKind::Child) {
            // The child has not run yet, since routines start suspended; the next turn of the loop
            // runs it.
            e.current = h.promise().child;
            continue;
        }
        break;
    }
    e.executing = false;
    if (e.dead) destroyChain(e);
    --_depth;
}

void RoutineScheduler::runFrame(double gameTime, double realTime, int64_t frame) {
    // Set before anything resumes, because waits begun during this pass are measured from these
    // values.
    currentGameTime = gameTime;
    currentRealTime = realTime;
    currentFrame = frame;
    ++_depth;
    // New routines started while running were already run once; they wait for the next pass.
    const size_t n = _entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *_entries[i];
        // An entry can be stopped by a routine that ran earlier in the same pass.
        if (e.dead || !e.current) continue;
        if (ready(e.current.promise().wait, gameTime, realTime, frame)) resume(e);
    }
    --_depth;
    compact();
}

void RoutineScheduler::runFixedStep(int64_t fixedStep) {
    currentFixedStep = fixedStep;
    ++_depth;
    const size_t n = _entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *_entries[i];
        if (e.dead || !e.current) continue;
        const RoutineWait& w = e.current.promise().wait;
        // A wait begun during step 7 has frame 7 and ends at step 8.
        if (w.kind == WaitKind::NextFixedStep && fixedStep > w.frame) resume(e);
    }
    --_depth;
    compact();
}

void RoutineScheduler::compact() {
    // start can call resume from within a pass, so depth may exceed 1. Erasing then would shift
    // entries under the loop that is still counting through them.
    if (_depth != 0 || !_needsCompact) return;
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [](const std::unique_ptr<Entry>& e) { return e->dead && !e->current; }),
                   _entries.end());
    _needsCompact = false;
}

size_t RoutineScheduler::activeCount() const {
    // Dead entries can linger until the next compact and are left out.
    return std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->dead; });
}

} // namespace zd
